// The page's timer keeps to its grid of due times: a late tick does not push the next ones back,
// and ticks missed while the page was busy are dropped, not queued.
#include "ui/web/TickSchedule.h"

#include <gtest/gtest.h>

namespace {

struct DueCase {
    const char* name;
    double due;
    double now;
    double expected;
};

class NextDue : public testing::TestWithParam<DueCase> {};

TEST_P(NextDue, IsTheFirstGridTimeAfterNow) {
    const DueCase c = GetParam();
    EXPECT_DOUBLE_EQ(web::NextDueTime(c.due, c.now, 200), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Timer, NextDue,
                         testing::Values(DueCase{"OnTime", 1000, 1000, 1200},
                                         DueCase{"SlightlyEarly", 1000, 999.7, 1200},
                                         DueCase{"LateByLessThanAnInterval", 1000, 1150, 1200},
                                         DueCase{"LateExactlyToTheNextTick", 1000, 1200, 1400},
                                         DueCase{"BusyForSeveralIntervals", 1000, 1730, 1800},
                                         DueCase{"BusyForASecondAndAHalf", 0, 1500.5, 1600}),
                         [](const testing::TestParamInfo<DueCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
