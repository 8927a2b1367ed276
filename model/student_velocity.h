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

enum class VelocityVerdict { Within, TooLarge, TooSmall, WrongSign };

// Within the tolerance of the program's value; or right in size but of the other sign; or else
// too large or too small in size.
VelocityVerdict CheckStudentVelocity(double studentKms, double programKms);

// The verdict in words: "richtig", "zu groß", "zu klein", "Vorzeichen falsch". Words rather than
// a tick mark: the form's font, Liberation Sans, has no tick.
std::string_view VerdictWord(VelocityVerdict verdict);

// The example of a valid entry in a message: a value within the tolerance of no position's
// velocity, so a message never hints at an answer.
inline constexpr std::string_view ExampleVelocityWhole = "12";
inline constexpr std::string_view ExampleVelocityFraction = "4";

} // namespace model
