// The up-down's stepping rule that both editions share: one increment towards the arrow's
// side, never outside the range, no wrap-around, and a refused step changes nothing.
#include "ui/form/UpDownStepping.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct StepCase {
    const char* name;
    int position;
    vcl::TUDBtnType button;
    int increment;
    bool changes;
    int expected;
};

class UpDownStep : public testing::TestWithParam<StepCase> {};

TEST_P(UpDownStep, MovesWithinTheRange) {
    const StepCase c = GetParam();
    vcl::UpDownStepping stepping{1, 57, c.position, c.increment};
    EXPECT_EQ(stepping.Step(c.button), c.changes);
    EXPECT_EQ(stepping.Position, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, UpDownStep,
    testing::Values(StepCase{"NextFromStart", 18, vcl::btNext, 1, true, 19},
                    StepCase{"PrevFromStart", 18, vcl::btPrev, 1, true, 17},
                    StepCase{"NextOntoLast", 56, vcl::btNext, 1, true, 57},
                    StepCase{"NextBeyondLast", 57, vcl::btNext, 1, false, 57},
                    StepCase{"PrevOntoFirst", 2, vcl::btPrev, 1, true, 1},
                    StepCase{"PrevBeyondFirst", 1, vcl::btPrev, 1, false, 1},
                    StepCase{"LargeStepThatWouldOvershoot", 55, vcl::btNext, 5, false, 55}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

} // namespace
