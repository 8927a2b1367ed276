#include "model/number_format.h"

#include "model/decimal_digits.h"
#include "model/decimal_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace model {

namespace {

constexpr int MaxDigits = SignificantDigitCount;
constexpr int GeneralDigits = 15;
// The general form switches to exponent form below 10^-5, i.e. below a decimal exponent of -4.
constexpr int GeneralSmallestExponent = -4;

// |value| = 0.d[0]d[1]...d[count-1] x 10^exponent, without trailing digits beyond `count`.
struct DecimalDigits {
    std::array<char, MaxDigits> d{};
    int count = 0;
    int exponent = 0;
    bool negative = false;
    bool zero = true;

    [[nodiscard]] char At(int i) const {
        return i >= 0 && i < count ? d[static_cast<std::size_t>(i)] : '0';
    }
};

// The magnitude to 18 significant digits, rounded to nearest with ties to even, from the exact
// binary value, so no intermediate rounding creeps in.
DecimalDigits ToDecimal(double value) {
    DecimalDigits out;
    out.negative = std::signbit(value);
    if (value == 0) {
        return out;
    }
    const SignificantDigits digits = ToSignificantDigits(value);
    out.d = digits.Digits;
    out.count = MaxDigits;
    out.exponent = digits.Exponent;
    out.zero = false;
    return out;
}

void MakeZero(DecimalDigits& number) {
    number.zero = true;
    number.count = 0;
    number.exponent = 0;
}

// Keeps `keep` significant digits, rounding half up on the magnitude.
void RoundHalfUp(DecimalDigits& number, int keep) {
    if (number.zero || keep >= number.count) {
        return;
    }
    if (keep < 0 || (keep == 0 && number.d[0] < '5')) {
        MakeZero(number);
        return;
    }
    const bool up = number.d[static_cast<std::size_t>(keep)] >= '5';
    number.count = keep;
    if (!up) {
        return;
    }
    for (int i = keep - 1; i >= 0; --i) {
        char& digit = number.d[static_cast<std::size_t>(i)];
        if (digit != '9') {
            ++digit;
            return;
        }
        digit = '0';
    }
    // Carried out of the leading digit (including keep == 0): the value became 10^exponent.
    number.d[0] = '1';
    number.count = std::max(keep, 1);
    ++number.exponent;
}

void TrimTrailingZeros(DecimalDigits& number) {
    while (number.count > 0 && number.d[static_cast<std::size_t>(number.count - 1)] == '0') {
        --number.count;
    }
}

std::string_view Separator(std::string_view decimalSeparator) {
    return decimalSeparator.empty() ? std::string_view(".") : decimalSeparator;
}

bool WriteNonFinite(std::string& text, double value) {
    if (std::isnan(value)) {
        text = "NAN";
        return true;
    }
    if (std::isinf(value)) {
        text = value < 0 ? "-INF" : "INF";
        return true;
    }
    return false;
}

// d.ddd E+XX with `mantissaDigits` significant digits (padded with zeros).
void AppendExponentForm(std::string& text, const DecimalDigits& number, int mantissaDigits,
                        std::string_view separator) {
    text += number.At(0);
    if (mantissaDigits > 1) {
        text += separator;
        for (int i = 1; i < mantissaDigits; ++i) {
            text += number.At(i);
        }
    }
    const int exponent = number.exponent - 1;
    text += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) {
        text += '0';
    }
    text += std::to_string(magnitude);
}

void AppendIntegerPart(std::string& text, const DecimalDigits& number) {
    if (number.zero || number.exponent <= 0) {
        text += '0';
        return;
    }
    for (int i = 0; i < number.exponent; ++i) {
        text += number.At(i);
    }
}

} // namespace

std::string FormatFixed(double value, int precision, int digits,
                        std::string_view decimalSeparator) {
    std::string text;
    if (WriteNonFinite(text, value)) {
        return text;
    }
    precision = std::clamp(precision, 1, MaxDigits);
    digits = std::clamp(digits, 0, MaxDigits);
    const std::string_view separator = Separator(decimalSeparator);

    DecimalDigits number = ToDecimal(value);
    if (!number.zero) {
        RoundHalfUp(number, std::min(number.exponent + digits, precision));
    }
    if (!number.zero && number.negative) {
        text += '-';
    }
    if (!number.zero && number.exponent > precision) {
        AppendExponentForm(text, number, precision, separator);
        return text;
    }
    AppendIntegerPart(text, number);
    if (digits > 0) {
        text += separator;
        for (int j = 0; j < digits; ++j) {
            text += number.zero ? '0' : number.At(number.exponent + j);
        }
    }
    return text;
}

namespace {

// The shortest text with at most 15 significant digits; exponent form from 10^15 up and below
// 10^(smallestExponent - 1).
std::string FormatShortest(double value, std::string_view decimalSeparator, int smallestExponent) {
    std::string text;
    if (WriteNonFinite(text, value)) {
        return text;
    }
    const std::string_view separator = Separator(decimalSeparator);

    DecimalDigits number = ToDecimal(value);
    RoundHalfUp(number, GeneralDigits);
    TrimTrailingZeros(number);
    if (number.zero) {
        return "0";
    }
    if (number.negative) {
        text += '-';
    }
    if (number.exponent > GeneralDigits || number.exponent < smallestExponent) {
        AppendExponentForm(text, number, number.count, separator);
        return text;
    }
    AppendIntegerPart(text, number);
    const int firstFraction = std::max(number.exponent, 0);
    if (number.count > firstFraction) {
        text += separator;
        for (int i = number.exponent; i < number.count; ++i) {
            text += number.At(i);
        }
    }
    return text;
}

} // namespace

std::string FormatGeneral(double value, std::string_view decimalSeparator) {
    return FormatShortest(value, decimalSeparator, GeneralSmallestExponent);
}

std::string FormatPlain(double value, std::string_view decimalSeparator) {
    // 15 significant digits reach at most 10^-15 below the leading digit's 10^-1: the text never
    // needs more than the 15 decimals the grammar reads.
    return FormatShortest(value, decimalSeparator, -DecimalTextMaxDigits + 1);
}

} // namespace model
