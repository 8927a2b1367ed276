#include "model/decimal_digits.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

namespace {

std::string Text(const model::SignificantDigits& digits) {
    return {digits.Digits.begin(), digits.Digits.end()};
}

struct KnownCase {
    const char* name;
    double value;
    const char* digits;
    int exponent;
};

void PrintTo(const KnownCase& c, std::ostream* os) {
    *os << c.name;
}

class KnownDigitsTest : public ::testing::TestWithParam<KnownCase> {};

TEST_P(KnownDigitsTest, MatchesTheExactExpansion) {
    const KnownCase c = GetParam();
    for (const double value : {c.value, -c.value}) {
        const model::SignificantDigits digits = model::ToSignificantDigits(value);
        EXPECT_EQ(Text(digits), c.digits) << value;
        EXPECT_EQ(digits.Exponent, c.exponent) << value;
    }
}

// Worked out with exact decimal arithmetic; the comment shows the exact value's leading digits.
INSTANTIATE_TEST_SUITE_P(
    ExactValues, KnownDigitsTest,
    ::testing::Values(
        // 4.94065645841246544176...e-324
        KnownCase{"SmallestSubnormal", 0x1p-1074, "494065645841246544", -323},
        // 2.22507385850720088902...e-308
        KnownCase{"LargestSubnormal", 0x0.fffffffffffffp-1022, "222507385850720089", -307},
        // 2.22507385850720138309...e-308
        KnownCase{"SmallestNormal", 0x1p-1022, "222507385850720138", -307},
        // 4.99999999999998472466...e-310
        KnownCase{"Subnormal", 0x0.05c0ab9347ed7p-1022, "499999999999998472", -309},
        // 1.79769313486231570814...e308
        KnownCase{"Largest", std::numeric_limits<double>::max(), "179769313486231571", 309},
        // 1.79769313486231550856...e308
        KnownCase{"BelowLargest", 0x1.ffffffffffffep+1023, "179769313486231551", 309},
        // 8.98846567431157953864...e307
        KnownCase{"TwoTo1023", 0x1p+1023, "898846567431157954", 308},
        // 18446744073709551616
        KnownCase{"TwoTo64", 0x1p+64, "184467440737095516", 20},
        // 9.31322574615478515625e-10, rounded at a 5 with nothing after it: to even, up
        KnownCase{"TwoToMinus30", 0x1p-30, "931322574615478516", -9},
        KnownCase{"Half", 0.5, "500000000000000000", 0},
        KnownCase{"One", 1.0, "100000000000000000", 1},
        // 0.1000000000000000055511...
        KnownCase{"PointOne", 0.1, "100000000000000006", 0},
        // 0.3333333333333333148296...
        KnownCase{"OneThird", 1.0 / 3, "333333333333333315", 0},
        // 0.9999999999999998889776...
        KnownCase{"BelowOne", 0x1.fffffffffffffp-1, "999999999999999889", 0},
        KnownCase{"TwoTo53PlusTwo", 0x1.0000000000001p+53, "900719925474099400", 16},
        // 99999999999999991611392
        KnownCase{"TenTo23", 1e23, "999999999999999916", 23},
        // 12.50000762939453125 and 12.50002288818359375: ties at the 19th digit go to even
        KnownCase{"TieToEvenDown", 12.5 + 0x1p-17, "125000076293945312", 2},
        KnownCase{"TieToEvenUp", 12.5 + 0x3p-17, "125000228881835938", 2},
        // 1.00000000000000000569...e-296: a 5 followed by more digits rounds up, even from even
        KnownCase{"AboveTheTie", 0x1.a28edc580e50ep-984, "100000000000000001", -295},
        // 9.99999999999999999733...e152: the nines carry into a new leading digit
        KnownCase{"CarryIntoPowerOfTen", 0x1.317e5ef3ab327p+508, "100000000000000000", 154}));

struct NoDigitsCase {
    const char* name;
    double value;
};

void PrintTo(const NoDigitsCase& c, std::ostream* os) {
    *os << c.name;
}

class NoDigitsTest : public ::testing::TestWithParam<NoDigitsCase> {};

TEST_P(NoDigitsTest, GivesZeros) {
    const model::SignificantDigits digits = model::ToSignificantDigits(GetParam().value);
    EXPECT_EQ(Text(digits), std::string(model::SignificantDigitCount, '0'));
    EXPECT_EQ(digits.Exponent, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NoDigitsTest,
    ::testing::Values(NoDigitsCase{"Zero", 0.0}, NoDigitsCase{"NegativeZero", -0.0},
                      NoDigitsCase{"Infinity", std::numeric_limits<double>::infinity()},
                      NoDigitsCase{"NegativeInfinity", -std::numeric_limits<double>::infinity()},
                      NoDigitsCase{"NaN", std::numeric_limits<double>::quiet_NaN()}),
    [](const auto& info) { return std::string(info.param.name); });

// An independent reference for every double m x 2^-k whose exact value m x 5^k / 10^k has an
// integer numerator N below 2^64: N's digits rounded to 18 in plain integer arithmetic.
model::SignificantDigits RoundIntegerDigits(std::uint64_t numerator, int shift) {
    const std::string text = std::to_string(numerator);
    const int count = static_cast<int>(text.size());
    model::SignificantDigits out;
    out.Digits.fill('0');
    out.Exponent = count - shift;
    if (count <= model::SignificantDigitCount) {
        text.copy(out.Digits.data(), text.size());
        return out;
    }
    std::uint64_t divisor = 1;
    for (int i = model::SignificantDigitCount; i < count; ++i) {
        divisor *= 10;
    }
    std::uint64_t kept = numerator / divisor;
    const std::uint64_t rest = numerator % divisor;
    const std::uint64_t half = divisor / 2;
    if (rest > half || (rest == half && kept % 2 == 1)) {
        ++kept;
    }
    std::string keptText = std::to_string(kept);
    if (static_cast<int>(keptText.size()) > model::SignificantDigitCount) {
        keptText.pop_back(); // 10^18: one digit more, all zeros after the 1
        ++out.Exponent;
    }
    keptText.copy(out.Digits.data(), keptText.size());
    return out;
}

std::uint64_t PowerOfFive(int k) {
    std::uint64_t power = 1;
    for (int i = 0; i < k; ++i) {
        power *= 5;
    }
    return power;
}

constexpr std::uint64_t SignificandLimit = std::uint64_t{1} << 53U;
constexpr std::uint64_t NineteenDigits = 1000000000000000000U; // 10^18

// Every value with 19 significant digits ending in 5 is an exact tie between two 18-digit
// numbers; such doubles are m x 2^-k with m odd and 10^18 <= m x 5^k < 10^19. They and their
// neighbours one unit of m away are checked against the integer reference, for every k.
TEST(TiesTest, GoToEvenAndNeighboursGoToNearest) {
    std::mt19937_64 random(20260101);
    int ties = 0;
    for (int k = 1; k <= 27; ++k) {
        SCOPED_TRACE(k);
        const std::uint64_t power = PowerOfFive(k);
        const std::uint64_t lowest = (NineteenDigits + power - 1) / power;
        // Room for m + 1 after making m odd: m + 1 <= highest + 2.
        const std::uint64_t highest =
            std::min(std::numeric_limits<std::uint64_t>::max() / power, SignificandLimit) - 2;
        if (lowest > highest) {
            continue;
        }
        std::uniform_int_distribution<std::uint64_t> pick(lowest, highest);
        for (int i = 0; i < 200; ++i) {
            const std::uint64_t m = pick(random) | 1U; // odd, so the last digit of N is 5
            for (const std::uint64_t n : {m - 1, m, m + 1}) {
                if (n == 0) {
                    continue;
                }
                const double value = std::ldexp(static_cast<double>(n), -k);
                const model::SignificantDigits expected = RoundIntegerDigits(n * power, k);
                const model::SignificantDigits actual = model::ToSignificantDigits(value);
                ASSERT_EQ(Text(actual), Text(expected)) << n << " x 2^-" << k;
                ASSERT_EQ(actual.Exponent, expected.Exponent) << n << " x 2^-" << k;
            }
            ++ties;
        }
    }
    EXPECT_GT(ties, 0);
}

// Whole numbers below 2^64 and binary fractions with short significands: the same reference.
TEST(IntegerReferenceTest, RandomSignificandsAndSmallExponents) {
    constexpr std::uint64_t Largest = std::numeric_limits<std::uint64_t>::max();
    std::mt19937_64 random(7);
    std::uniform_int_distribution<unsigned> width(1, 53);
    std::uniform_int_distribution<int> binaryExponent(-27, 11);
    int checked = 0;
    for (int i = 0; i < 50000; ++i) {
        const std::uint64_t m = (random() >> (64U - width(random))) | 1U;
        const int e = binaryExponent(random);
        // m x 2^e, or m x 2^-k = m x 5^k / 10^k; only while the numerator stays below 2^64.
        const std::uint64_t factor =
            e >= 0 ? std::uint64_t{1} << static_cast<unsigned>(e) : PowerOfFive(-e);
        if (m > Largest / factor) {
            continue;
        }
        const double value = std::ldexp(static_cast<double>(m), e);
        const model::SignificantDigits expected = RoundIntegerDigits(m * factor, e >= 0 ? 0 : -e);
        const model::SignificantDigits actual = model::ToSignificantDigits(value);
        ASSERT_EQ(Text(actual), Text(expected)) << m << " x 2^" << e;
        ASSERT_EQ(actual.Exponent, expected.Exponent) << m << " x 2^" << e;
        ++checked;
    }
    EXPECT_GT(checked, 10000);
}

#if defined(__cpp_lib_to_chars)

// Cross-check with the standard library's exact conversion where it has one for doubles.
model::SignificantDigits FromToChars(double value) {
    std::array<char, 40> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                      std::chars_format::scientific, model::SignificantDigitCount - 1);
    // "d.ddddddddddddddddde+XXX"
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    model::SignificantDigits out;
    out.Digits[0] = text[0];
    text.copy(out.Digits.data() + 1, model::SignificantDigitCount - 1, 2);
    std::string_view exponentText = text.substr(text.find('e') + 1);
    if (exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    out.Exponent = exponent + 1;
    return out;
}

void ExpectSameAsToChars(double value) {
    const model::SignificantDigits expected = FromToChars(value);
    const model::SignificantDigits actual = model::ToSignificantDigits(value);
    ASSERT_EQ(Text(actual), Text(expected)) << std::hexfloat << value;
    ASSERT_EQ(actual.Exponent, expected.Exponent) << std::hexfloat << value;
}

TEST(ToCharsCrossCheckTest, EveryPowerOfTwoAndItsNeighbours) {
    for (int e = -1074; e <= 1023; ++e) {
        const double power = std::ldexp(1.0, e);
        ExpectSameAsToChars(power);
        ExpectSameAsToChars(std::nextafter(power, std::numeric_limits<double>::infinity()));
        if (e > -1074) {
            ExpectSameAsToChars(std::nextafter(power, 0.0));
        }
    }
}

TEST(ToCharsCrossCheckTest, RandomBitPatterns) {
    std::mt19937_64 random(12345);
    int checked = 0;
    while (checked < 300000) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value) || value == 0) {
            continue;
        }
        ExpectSameAsToChars(value);
        ++checked;
    }
}

// Doubles of an ordinary size, where the readings live.
TEST(ToCharsCrossCheckTest, RandomReadingSizedValues) {
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> magnitude(-3, 4);
    for (int i = 0; i < 200000; ++i) {
        ExpectSameAsToChars(std::pow(10.0, magnitude(random)));
    }
}

#endif

} // namespace
