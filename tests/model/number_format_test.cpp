#include "model/number_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace {

struct FixedCase {
    const char* why;
    double value;
    int precision;
    int digits;
    const char* expected;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.why;
}

class FormatFixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTest, WritesTheRoundedText) {
    const FixedCase c = GetParam();
    EXPECT_EQ(model::FormatFixed(c.value, c.precision, c.digits, "."), c.expected);
}

// Exact binary values on a decimal tie: rounded half up, where half to even would go down.
INSTANTIATE_TEST_SUITE_P(
    HalfUp, FormatFixedTest,
    ::testing::Values(FixedCase{"eighth up", 0.125, 15, 2, "0.13"},
                      FixedCase{"eighth up when negative", -0.125, 15, 2, "-0.13"},
                      FixedCase{"odd digit up", 0.375, 15, 2, "0.38"},
                      FixedCase{"half to whole", 2.5, 15, 0, "3"},
                      FixedCase{"negative half away from zero", -2.5, 15, 0, "-3"},
                      FixedCase{"tie at the precision limit", 1.25, 2, 5, "1.30000"},
                      FixedCase{"tie on the first digit", 0.5, 15, 0, "1"}));

// The 18-digit step comes first. A double just below a tie whose 18 digits already round onto
// the tie is rounded up; one that stays below the tie at 18 digits is rounded down.
INSTANTIATE_TEST_SUITE_P(
    EighteenDigitsFirst, FormatFixedTest,
    ::testing::Values(
        // 1001.5049999999999954525..., 18 digits: 1001.50500000000000
        FixedCase{"reaches the tie at 18 digits", 1001.505, 15, 2, "1001.51"},
        // 1.0584999999999999964..., 18 digits: 1.05850000000000000
        FixedCase{"reaches the tie, three decimals", 1.0585, 15, 3, "1.059"},
        FixedCase{"reaches the tie when negative", -1.0585, 15, 3, "-1.059"},
        // 1.00499999999999989..., stays below the tie at 18 digits
        FixedCase{"stays below the tie", 1.005, 15, 2, "1.00"},
        // 2.67499999999999982...
        FixedCase{"stays below the tie again", 2.675, 15, 2, "2.67"},
        // Exactly 12.50000762939453125 and 12.50002288818359375: a tie at the 18th digit
        // itself goes to even.
        FixedCase{"18-digit tie to even, down", 12.5 + 0x1p-17, 18, 16, "12.5000076293945312"},
        FixedCase{"18-digit tie to even, up", 12.5 + 0x3p-17, 18, 16, "12.5000228881835938"}));

// At most `precision` significant digits, even when fewer decimals result; then zero padding.
INSTANTIATE_TEST_SUITE_P(
    PrecisionLimit, FormatFixedTest,
    ::testing::Values(FixedCase{"cut at three digits", 10.75, 3, 2, "10.80"},
                      FixedCase{"cut at four digits", 123.456, 4, 2, "123.50"},
                      FixedCase{"decimals before precision", 123.456, 15, 2, "123.46"},
                      FixedCase{"small value keeps its decimals", 0.001234, 3, 5, "0.00123"},
                      FixedCase{"carry into a new digit", 9.996, 3, 2, "10.00"},
                      FixedCase{"padding", 1.5, 15, 3, "1.500"},
                      FixedCase{"whole number padded", 1420, 8, 3, "1420.000"},
                      FixedCase{"no decimals, no separator", 7.4, 15, 0, "7"},
                      FixedCase{"precision above 18 is 18", 0.1, 40, 20, "0.100000000000000006"},
                      FixedCase{"precision below 1 is 1", 47, 0, 2, "5E+01"}));

// Zero, negative zero and everything that rounds to zero are written without a minus sign.
INSTANTIATE_TEST_SUITE_P(
    Zero, FormatFixedTest,
    ::testing::Values(FixedCase{"zero", 0.0, 5, 2, "0.00"},
                      FixedCase{"negative zero", -0.0, 5, 2, "0.00"},
                      FixedCase{"negative rounding to zero", -0.004, 5, 2, "0.00"},
                      FixedCase{"tiny negative", -1e-300, 5, 2, "0.00"},
                      FixedCase{"half a unit rounds away", -0.005, 5, 2, "-0.01"},
                      FixedCase{"below half a unit", 0.0049, 5, 2, "0.00"}));

// More integer digits than the precision: exponent form with `precision` digits.
INSTANTIATE_TEST_SUITE_P(
    ExponentFallback, FormatFixedTest,
    ::testing::Values(
        FixedCase{"too many integer digits", 123456, 3, 2, "1.23E+05"},
        FixedCase{"negative", -123456, 3, 2, "-1.23E+05"},
        FixedCase{"carry overflows the precision", 999.96, 3, 2, "1.00E+03"},
        FixedCase{"integer digits equal to precision stay fixed", 999.4, 3, 2, "999.00"},
        FixedCase{"huge", 1e300, 8, 3, "1.0000000E+300"},
        FixedCase{"infinity", std::numeric_limits<double>::infinity(), 8, 3, "INF"},
        FixedCase{"negative infinity", -std::numeric_limits<double>::infinity(), 8, 3, "-INF"},
        FixedCase{"not a number", std::numeric_limits<double>::quiet_NaN(), 8, 3, "NAN"}));

struct GeneralCase {
    const char* why;
    double value;
    const char* expected;
};

void PrintTo(const GeneralCase& c, std::ostream* os) {
    *os << c.why;
}

class FormatGeneralTest : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(FormatGeneralTest, WritesTheShortestText) {
    const GeneralCase c = GetParam();
    EXPECT_EQ(model::FormatGeneral(c.value, "."), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shape, FormatGeneralTest,
    ::testing::Values(GeneralCase{"whole", 149, "149"}, GeneralCase{"negative whole", -55, "-55"},
                      GeneralCase{"zero", 0.0, "0"}, GeneralCase{"negative zero", -0.0, "0"},
                      GeneralCase{"trailing zeros dropped", 0.1, "0.1"},
                      GeneralCase{"whole with zeros", 1000, "1000"},
                      GeneralCase{"mixed", -1234.5, "-1234.5"},
                      GeneralCase{"fifteen integer digits", 123456789012345, "123456789012345"},
                      GeneralCase{"smallest fixed", 1e-5, "0.00001"},
                      GeneralCase{"too small for fixed", 1.5e-6, "1.5E-06"},
                      GeneralCase{"too large for fixed", 1e15, "1E+15"},
                      GeneralCase{"largest exponent", 1e300, "1E+300"},
                      GeneralCase{"smallest subnormal", 5e-324, "4.94065645841247E-324"},
                      GeneralCase{"infinity", std::numeric_limits<double>::infinity(), "INF"}));

// 15 significant digits, rounded half up from the 18-digit form.
INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatGeneralTest,
    ::testing::Values(
        // 0.30000000000000004: 17 digits would show the binary error
        GeneralCase{"fifteen digits hide the binary error", 0.1 + 0.2, "0.3"},
        GeneralCase{"third rounds down", 1.0 / 3, "0.333333333333333"},
        GeneralCase{"two thirds round up", 2.0 / 3, "0.666666666666667"},
        // exactly 10000000000000.25: half up gives .3, half to even would give .2
        GeneralCase{"exact tie rounds up", 10000000000000.25, "10000000000000.3"},
        GeneralCase{"exact tie rounds up when negative", -10000000000000.25, "-10000000000000.3"},
        // exactly 1000000000000005
        GeneralCase{"exact tie in exponent form", 1000000000000005.0, "1.00000000000001E+15"},
        // 10.0000000000064499516...: below the tie, but on it at 18 digits
        GeneralCase{"tie reached at 18 digits", 10.00000000000645, "10.0000000000065"},
        GeneralCase{"carry through nines", 0.9999999999999999, "1"}));

class SeparatorTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SeparatorTest, IsInsertedAsGiven) {
    const std::string separator = GetParam();
    EXPECT_EQ(model::FormatFixed(-2.75, 3, 2, separator), "-2" + separator + "75");
    EXPECT_EQ(model::FormatFixed(123456, 3, 2, separator), "1" + separator + "23E+05");
    EXPECT_EQ(model::FormatGeneral(0.25, separator), "0" + separator + "25");
    EXPECT_EQ(model::FormatGeneral(1.5e-6, separator), "1" + separator + "5E-06");
    EXPECT_EQ(model::FormatGeneral(149, separator), "149");
}

// "٫" is the two-byte Arabic decimal separator.
INSTANTIATE_TEST_SUITE_P(Separators, SeparatorTest, ::testing::Values(".", ",", "\xd9\xab"));

TEST(EmptySeparatorTest, FallsBackToPoint) {
    EXPECT_EQ(model::FormatFixed(11, 3, 2, ""), "11.00");
    EXPECT_EQ(model::FormatGeneral(0.5, ""), "0.5");
}

} // namespace
