#include "model/student_velocity.h"

#include <cmath>
#include <cstddef>

namespace model {

namespace {

// More digits than anyone types for a velocity; also keeps the integer below overflow.
constexpr int MaxDigits = 15;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The number in plain decimal notation, or nothing. Read digit by digit rather than through
// strtod, whose decimal separator follows the C locale that Qt sets from the environment.
std::optional<double> PlainDecimal(std::string_view text) {
    constexpr std::string_view TypographicMinus = "\xE2\x88\x92";
    bool negative = false;
    if (text.substr(0, TypographicMinus.size()) == TypographicMinus) {
        negative = true;
        text.remove_prefix(TypographicMinus.size());
    } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long digits = 0;
    int count = 0;
    int decimals = 0;
    bool separatorSeen = false;
    for (const char c : text) {
        if (c == ',' || c == '.') {
            if (separatorSeen)
                return std::nullopt;
            separatorSeen = true;
        } else if (c >= '0' && c <= '9') {
            if (++count > MaxDigits)
                return std::nullopt;
            digits = digits * 10 + (c - '0');
            if (separatorSeen)
                ++decimals;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0)
        return std::nullopt;
    const double value = static_cast<double>(digits) / std::pow(10.0, decimals);
    return negative ? -value : value;
}

} // namespace

StudentVelocityEntry ReadStudentVelocity(std::string_view text, std::string_view decimalSeparator) {
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty())
        return {};
    const std::string separator = decimalSeparator.empty() ? "." : std::string(decimalSeparator);
    const std::optional<double> value = PlainDecimal(trimmed);
    if (!value)
        return {std::nullopt, "„" + std::string(trimmed) +
                                  "“ ist keine Zahl. Bitte v in km/s eingeben, z. B. 157" +
                                  separator + "3 oder -157" + separator + "3."};
    if (std::fabs(*value) > StudentVelocityLimitKms)
        return {std::nullopt,
                "„" + std::string(trimmed) + "“ ist zu groß: v liegt zwischen -500 und 500 km/s."};
    return {*value, {}};
}

VelocityVerdict CheckStudentVelocity(double studentKms, double programKms) {
    if (std::fabs(studentKms - programKms) <= CheckToleranceKms)
        return VelocityVerdict::Within;
    if (std::fabs(studentKms + programKms) <= CheckToleranceKms)
        return VelocityVerdict::WrongSign;
    return VelocityVerdict::Outside;
}

} // namespace model
