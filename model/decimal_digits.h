// Decimal digits by our own arithmetic: emscripten's libc++ has no floating-point std::to_chars.
#pragma once

#include <array>

namespace model {

inline constexpr int SignificantDigitCount = 18;

// |value| = 0.Digits x 10^Exponent.
struct SignificantDigits {
    std::array<char, SignificantDigitCount> Digits{}; // '0'..'9'
    int Exponent = 0;
};

// The first 18 significant decimal digits of a double's exact binary value, rounded to nearest
// with ties to even. The value m x 2^e is expanded exactly in integer arithmetic, so the result
// depends neither on the C library nor on its locale nor on the width of long double.
//
// The sign is ignored. For a non-zero finite value Digits[0] is never '0'; zero, infinities and
// NaN, which have no such digits, give eighteen '0' and the exponent 0.
SignificantDigits ToSignificantDigits(double value);

} // namespace model
