// The one number grammar: what counts as the same number as the program's, within the rounding
// of the text it was given.
#include "model/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

struct RoundingCase {
    const char* name;
    std::string text;
    double exact;
    bool same;
};

// The text is the only thing parsed. The double stands for the program's own unrounded number, and
// the flag says whether the two count as equal.
class Rounding : public testing::TestWithParam<RoundingCase> {};

TEST_P(Rounding, ComparesNumbersWithinTheTextsRounding) {
    const RoundingCase& c = GetParam();
    const std::optional<model::DecimalReading> read = model::ReadDecimal(c.text);
    ASSERT_TRUE(read) << c.text;
    // The text's last decimal sets the tolerance, half a unit of it either way. "29,4" is 0.037968
    // from 29.437968, within 0.05, so it matches; "29,43" is 0.007968 away, more than 0.005, so it
    // does not.
    EXPECT_EQ(model::IsRoundingOf(*read, c.exact), c.same);
}

// Both neighbours of a tie are accepted, 1,12 and 1,13 for 1.125, while 1.1250001 is already too
// far from 1,12.
INSTANTIATE_TEST_SUITE_P(Texts, Rounding,
                         testing::Values(RoundingCase{"TrailingZerosDropped", "-11", -11.0, true},
                                         RoundingCase{"AsWritten", "29,44", 29.437968, true},
                                         RoundingCase{"FewerDecimals", "29,4", 29.437968, true},
                                         RoundingCase{"OneUnitOff", "29,43", 29.437968, false},
                                         RoundingCase{"WholeMegahertz", "1421", 1421.069, true},
                                         RoundingCase{"TieRoundedUp", "1,13", 1.125, true},
                                         RoundingCase{"TieRoundedDown", "1,12", 1.125, true},
                                         RoundingCase{"JustPastTheTie", "1,12", 1.1250001, false},
                                         RoundingCase{"NegativeZero", "-0", 0.0, true},
                                         RoundingCase{"SignMatters", "11", -11.0, false}),
                         [](const testing::TestParamInfo<RoundingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DecimalText, TellsTheDecimalsItWasWrittenWith) {
    EXPECT_EQ(model::ReadDecimal("1421,069")->Decimals, 3);
    EXPECT_EQ(model::ReadDecimal("-11")->Decimals, 0);
    EXPECT_EQ(model::ReadDecimal("0.000001")->Value, 0.000001);
    // Negative zero compares equal to zero, so an equality check would miss it; only the sign bit
    // shows it.
    EXPECT_FALSE(std::signbit(model::ReadDecimal("-0,0")->Value)) << "no negative zero";
}

} // namespace
