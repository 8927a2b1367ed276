#include "model/decimal_text.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace model {

namespace {

constexpr std::string_view TypographicMinus = "\xE2\x88\x92";

// Exact powers of ten, so a text's value is one correctly rounded division.
constexpr std::array<double, DecimalTextMaxDigits + 1> PowersOfTen = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Leaves room for the binary error of the text's value and of `exact`, which are far smaller.
constexpr double RelativeSlack = 1e-12;

} // namespace

std::optional<DecimalReading> ReadDecimal(std::string_view text) {
    bool negative = false;
    if (text.substr(0, TypographicMinus.size()) == TypographicMinus) {
        negative = true;
        text.remove_prefix(TypographicMinus.size());
    } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Read digit by digit rather than through strtod, whose separator follows the C locale.
    std::int64_t digits = 0;
    int significant = 0;
    int decimals = 0;
    bool anyDigit = false;
    bool separatorSeen = false;
    for (const char c : text) {
        if (c == ',' || c == '.') {
            if (separatorSeen)
                return std::nullopt;
            separatorSeen = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        anyDigit = true;
        if (separatorSeen && ++decimals > DecimalTextMaxDigits)
            return std::nullopt;
        if (digits == 0 && c == '0')
            continue; // a leading zero is no significant digit
        if (++significant > DecimalTextMaxDigits)
            return std::nullopt;
        digits = digits * 10 + (c - '0');
    }
    if (!anyDigit)
        return std::nullopt;
    const double magnitude =
        static_cast<double>(digits) / PowersOfTen.at(static_cast<std::size_t>(decimals));
    return DecimalReading{negative && digits != 0 ? -magnitude : magnitude, decimals};
}

bool IsRoundingOf(const DecimalReading& text, double exact) {
    const double halfUnit = 0.5 / PowersOfTen.at(static_cast<std::size_t>(text.Decimals));
    return std::fabs(text.Value - exact) <=
           halfUnit + RelativeSlack * (halfUnit + std::fabs(exact));
}

} // namespace model
