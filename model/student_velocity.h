// The velocity the students computed themselves, as they type it into the log: read with either
// decimal separator, checked against a plausible range, and compared with the program's value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace model {

// No gas in NGC3198 moves anywhere near this fast; a larger value is a slip of the keyboard or
// a unit mistake (m/s for km/s).
inline constexpr double StudentVelocityLimitKms = 500;

// A value counts as right when it is this close to the program's.
inline constexpr double CheckToleranceKms = 3;

struct StudentVelocityEntry {
    // The value to keep; empty when the text was empty (the value is cleared) or is refused.
    std::optional<double> VelocityKms;
    // Why the text is refused, in German; empty when it is accepted.
    std::string Error;
};

// Reads the number grammar of ReadDecimal ("157,3", "-157.3", "+12", "−8"), with spaces around
// and an optional unit after it ("148 km/s"); an empty text clears the value. `decimalSeparator`
// only shapes the example in the message.
StudentVelocityEntry ReadStudentVelocity(std::string_view text, std::string_view decimalSeparator);

enum class VelocityVerdict { Within, Outside, WrongSign };

// Within the tolerance of the program's value; or right in size but of the other sign; or
// else outside.
VelocityVerdict CheckStudentVelocity(double studentKms, double programKms);

// How many own values are right, out of how many there are.
struct CheckScore {
    int Right = 0;
    int Checked = 0;
};

} // namespace model
