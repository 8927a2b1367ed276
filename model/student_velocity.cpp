/*
 * Turns what a student typed into a velocity or a German refusal, and judges a velocity against
 * the program's. The text is trimmed, a trailing unit is cut off, ReadDecimal reads the rest, and
 * the number is then held to the plausible range. Judging is a separate step on plain numbers, and
 * VerdictWord puts its result into words. Nothing is kept between calls.
 */
#include "model/student_velocity.h"

#include "model/decimal_text.h"

#include <cmath>

namespace model {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// "148 km/s" is the same value as "148": the unit the column asks for may be typed along.
std::string_view WithoutUnit(std::string_view text) {
    constexpr std::string_view Unit = "km/s";
    // Longer than the unit, not equal: a bare "km/s" is left whole for ReadDecimal. "148 km/s" is
    // cut to "148 " and trimmed again to "148".
    if (text.size() > Unit.size() && text.substr(text.size() - Unit.size()) == Unit)
        return Trimmed(text.substr(0, text.size() - Unit.size()));
    return text;
}

} // namespace

StudentVelocityEntry ReadStudentVelocity(std::string_view text, std::string_view decimalSeparator) {
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty())
        return {};
    const std::string separator = decimalSeparator.empty() ? "." : std::string(decimalSeparator);
    const std::optional<DecimalReading> value = ReadDecimal(WithoutUnit(trimmed));
    if (!value)
        return {std::nullopt, "„" + std::string(trimmed) +
                                  "“ ist keine Zahl. Bitte v in km/s eingeben, z. B. " +
                                  std::string(ExampleVelocityWhole) + separator +
                                  std::string(ExampleVelocityFraction) + " oder -" +
                                  std::string(ExampleVelocityWhole) + separator +
                                  std::string(ExampleVelocityFraction) + "."};
    // Exactly 500 or -500 still passes.
    if (std::fabs(value->Value) > StudentVelocityLimitKms)
        return {std::nullopt, "„" + std::string(trimmed) + "“ ist zu " +
                                  (value->Value < 0 ? "klein" : "groß") +
                                  ": v liegt zwischen -500 und 500 km/s."};
    return {value->Value, {}};
}

VelocityVerdict CheckStudentVelocity(double studentKms, double programKms) {
    if (std::fabs(studentKms - programKms) <= CheckToleranceKms)
        return VelocityVerdict::Within;
    // Tested after the plain difference, so values near zero stay Within: -1 against 1 differs by
    // 2. For -150 against 148 the sum is -2, hence WrongSign.
    if (std::fabs(studentKms + programKms) <= CheckToleranceKms)
        return VelocityVerdict::WrongSign;
    // Sizes are compared without their signs, so -160 against -150 is TooLarge.
    return std::fabs(studentKms) > std::fabs(programKms) ? VelocityVerdict::TooLarge
                                                         : VelocityVerdict::TooSmall;
}

std::string_view VerdictWord(VelocityVerdict verdict) {
    switch (verdict) {
    case VelocityVerdict::Within:
        return "richtig";
    case VelocityVerdict::TooLarge:
        return "zu groß";
    case VelocityVerdict::TooSmall:
        return "zu klein";
    case VelocityVerdict::WrongSign:
        break;
    }
    return "Vorzeichen falsch";
}

} // namespace model
