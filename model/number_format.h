#pragma once

#include <string>
#include <string_view>

namespace model {

// Number texts for the readings, independent of the C locale. `decimalSeparator` is one
// character in UTF-8 and is inserted as given; an empty one falls back to ".".
//
// Both forms first take the value's magnitude to 18 significant decimal digits (ties to even)
// and then round that digit string half up (away from zero) to the digits they show. Infinities
// and NaN are written as "INF", "-INF" and "NAN".

// Fixed-point text with `digits` decimals (clamped to 0..18) and at most `precision`
// significant digits (clamped to 1..18): the value is rounded at min(E + digits, precision)
// significant digits, E being its decimal exponent (the count of integer digits for magnitudes
// of 1 and more), then zero-padded to `digits` decimals. No thousands separators, no separator
// when `digits` is 0, and no minus sign when the result is zero. When the rounded value has
// more integer digits than `precision`, the text is in exponent form with `precision`
// significant digits, e.g. "1.23E+05".
std::string FormatFixed(double value, int precision, int digits, std::string_view decimalSeparator);

// The shortest text with at most 15 significant digits: no trailing zeros and no separator for
// whole numbers ("149", "-55", "0", "0.1"). Magnitudes of 10^15 and more, and below 10^-5, are
// written in exponent form, e.g. "1.5E-06".
std::string FormatGeneral(double value, std::string_view decimalSeparator);

// As FormatGeneral, but small magnitudes in plain decimals too ("0.000001"), as people type
// them: the students' own values are shown and written so, and read back exactly by ReadDecimal.
// Magnitudes below 10^-15 are still written in exponent form.
std::string FormatPlain(double value, std::string_view decimalSeparator);

} // namespace model
