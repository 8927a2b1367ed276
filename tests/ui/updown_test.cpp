// The up-down control raises one Click per actual change of its position, and none otherwise.
#include "ui/qt/QtUpDown.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Works a bare QtUpDown without the main window, with a range of 1 to 57 and a start at 18. Mouse
// and key events go in, and the tests compare the position with the Click signals recorded by the
// spy. The spy is connected before SetUp runs, so its counts also cover the setters called there.
class UpDown : public testing::Test {
protected:
    void SetUp() override {
        control.setMin(1);
        // Both limits are set before the position, because setPosition clamps to them.
        control.setMax(57);
        control.setPosition(18);
        control.resize(73, 17);
    }
    // Must be declared before the spy, which takes its address on construction and is destroyed
    // first.
    QtUpDown control;
    QSignalSpy clicks{&control, &QtUpDown::Click};
};

TEST_F(UpDown, ArrowsStepByOneAndHoldTheNewPositionWhenClickIsRaised) {
    std::vector<int> seen;
    // Reads the position inside the slot, which proves that it is already updated when Click is
    // raised and not just afterwards.
    QObject::connect(&control, &QtUpDown::Click,
                     [&](vcl::TUDBtnType) { seen.push_back(control.Position()); });
    QTest::mouseClick(control.NextButton(), Qt::LeftButton);
    QTest::mouseClick(control.NextButton(), Qt::LeftButton);
    QTest::mouseClick(control.PrevButton(), Qt::LeftButton);
    EXPECT_EQ(seen, (std::vector<int>{19, 20, 19}));
    // Fatal on a wrong count, as the lines below index into the recorded signals.
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks.at(0).at(0).value<vcl::TUDBtnType>(), vcl::btNext);
    EXPECT_EQ(clicks.at(2).at(0).value<vcl::TUDBtnType>(), vcl::btPrev);
}

struct LimitCase {
    int start;
    bool next;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << (c.next ? "next_from_" : "prev_from_") << c.start;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from UpDown.
class UpDownLimits : public UpDown, public testing::WithParamInterface<LimitCase> {};

TEST_P(UpDownLimits, StepPastTheEndChangesNothingAndRaisesNothing) {
    control.setPosition(GetParam().start);
    QToolButton* arrow = GetParam().next ? control.NextButton() : control.PrevButton();
    QTest::mouseClick(arrow, Qt::LeftButton);
    EXPECT_EQ(control.Position(), GetParam().start);
    EXPECT_EQ(clicks.count(), 0);
}

// One step from 57 would give 58 and one from 1 would give 0, both just outside the range.
INSTANTIATE_TEST_SUITE_P(Ends, UpDownLimits,
                         testing::Values(LimitCase{57, true}, LimitCase{1, false}));

TEST_F(UpDown, SettingThePositionFromCodeRaisesNothingAndIsClamped) {
    control.setPosition(30);
    control.setPosition(99);
    EXPECT_EQ(control.Position(), 57);
    control.setPosition(-5);
    EXPECT_EQ(control.Position(), 1);
    EXPECT_EQ(clicks.count(), 0);
}

// The arrow button takes no focus, so the keys are sent to the control itself: 18 goes to 19, 20
// and back to 19, with one Click for each key.
TEST_F(UpDown, IsATabStopWhoseArrowKeysStepWhileItHasTheFocus) {
    EXPECT_TRUE(control.focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(control.NextButton()->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(&control, Qt::Key_Right);
    QTest::keyClick(&control, Qt::Key_Right);
    QTest::keyClick(&control, Qt::Key_Left);
    EXPECT_EQ(control.Position(), 19);
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(UpDown, HeldArrowRepeatsOneStepAtATimeAtAConstantRate) {
    control.show();
    std::vector<int> seen;
    QElapsedTimer clock;
    std::vector<qint64> times;
    QObject::connect(&control, &QtUpDown::Click, [&](vcl::TUDBtnType) {
        seen.push_back(control.Position());
        times.push_back(clock.elapsed());
    });
    // Started before the press, since the slot reads the clock from the first step on.
    clock.start();
    QTest::mousePress(control.NextButton(), Qt::LeftButton);
    QTest::qWait(QtUpDown::RepeatDelayMs + 6 * QtUpDown::RepeatIntervalMs);
    QTest::mouseRelease(control.NextButton(), Qt::LeftButton);
    const auto afterRelease = seen.size();
    QTest::qWait(3 * QtUpDown::RepeatIntervalMs);

    // The press and six intervals leave room for more steps than this. Asking for only four
    // tolerates a slow machine, while the checks below still have repeats to compare.
    ASSERT_GE(seen.size(), 4U);
    EXPECT_EQ(seen.size(), afterRelease) << "no steps after the arrow is let go";
    // Steps of one from 18 give 19, 20, 21 and so on, so a skipped or doubled step shows up. The
    // gap check after it starts at index 2 because the first gap holds the longer initial delay,
    // and it accepts half an interval to allow for timer jitter.
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], 19 + static_cast<int>(i));
    // No acceleration: later repeats come no faster than the first ones.
    for (std::size_t i = 2; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], QtUpDown::RepeatIntervalMs / 2);
}

} // namespace
