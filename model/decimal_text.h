// The one grammar for numbers that people and spreadsheets write: the students' typed velocities,
// the fields of an opened file and the store. The program writes its numbers so that this grammar
// reads them back exactly (see FormatPlain for the students' values).
#pragma once

#include <optional>
#include <string_view>

namespace model {

// More significant digits than anyone types, and than a double keeps exactly.
inline constexpr int DecimalTextMaxDigits = 15;

struct DecimalReading {
    double Value; // the nearest double; "-0" reads as 0
    int Decimals; // digits after the separator: the rounding the text was written with
};

// An optional sign ("-", "+" or the typographic minus "−"), then digits with at most one
// decimal separator ("," or ".", so either convention reads), at least one digit, and at most
// 15 significant digits and 15 decimals. No exponent, no spaces, no thousands separators: what
// this refuses is no number here.
std::optional<DecimalReading> ReadDecimal(std::string_view text);

// Whether the text is `exact` rounded to the decimals it has: a spreadsheet writes "-11" for
// "-11,00" and drops trailing zeros, and that is still the same number.
bool IsRoundingOf(const DecimalReading& text, double exact);

} // namespace model
