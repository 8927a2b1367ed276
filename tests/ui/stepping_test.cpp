// Stepping the up-down control runs one update per actual step.
#include "window_fixture.h"

#include "model/rotation_table.h"
#include "model/spectrum.h"
#include "ui/qt/QtUpDown.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <golden_readings.h>

namespace {

using Stepping = WindowTest;

// The readings expected after the step are the golden table's texts of the position stepped to;
// they are string literals there, so their data() ends in a zero like any C string.
struct StepCase {
    // Inside the initialisers the names in parentheses are the parameters, so the texts come from
    // the target row: StepCase{18, true, 19, 317} takes the readings of position 19. Only pointers
    // are kept, so the golden texts must outlive the case.
    StepCase(int from, bool next, int to, int spotCentre)
        : from(from), next(next), to(to), angle(golden::At(to).Edit1.data()),
          distance(golden::At(to).Edit2.data()), velocity(golden::At(to).Edit3.data()),
          frequency(golden::At(to).Edit4.data()), spotCentre(spotCentre) {}
    int from;
    bool next;
    int to;
    const char* angle;
    const char* distance;
    const char* velocity;
    const char* frequency;
    int spotCentre;
};

// GoogleTest finds this overload through the argument's type and uses it to describe the
// parameter, for example next_from_18, instead of dumping its bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << (c.next ? "next_from_" : "prev_from_") << c.from;
}

// WindowTest is already a fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second testing::Test base.
class SteppingTo : public WindowTest, public testing::WithParamInterface<StepCase> {};

TEST_P(SteppingTo, ShowsTheNewReadingsAndMovesTheSpot) {
    const StepCase& c = GetParam();
    start();
    form->Control<QtUpDown>("UpDown1").setPosition(c.from);
    if (c.next)
        clickNext();
    else
        clickPrev();
    EXPECT_EQ(form->Form().State().Position, c.to);
    EXPECT_EQ(form->Control<QtUpDown>("UpDown1").Position(), c.to);
    EXPECT_EQ(form->Control<QLineEdit>("Edit1").text(), c.angle);
    EXPECT_EQ(form->Control<QLineEdit>("Edit2").text(), c.distance);
    EXPECT_EQ(form->Control<QLineEdit>("Edit3").text(), c.velocity);
    EXPECT_EQ(form->Control<QLineEdit>("Edit4").text(), c.frequency);
    const auto spot = ColumnsWithColour(grabSky(), 105, RedPixel);
    ASSERT_FALSE(spot.empty());
    // The spot covers 16 columns around its centre: for 317 that is 309 to 324.
    EXPECT_EQ(spot.front(), c.spotCentre - 8);
    EXPECT_EQ(spot.back(), c.spotCentre + 7);
}

// Two of the cases land on the end positions, 1 and 57, so the last permitted step in each
// direction is covered too.
INSTANTIATE_TEST_SUITE_P(Positions, SteppingTo,
                         testing::Values(StepCase{18, true, 19, 317}, StepCase{2, false, 1, 33},
                                         StepCase{28, true, 29, 400}, StepCase{56, true, 57, 767}));

struct EndCase {
    int position;
    bool next;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << (c.next ? "next_at_" : "prev_at_") << c.position;
}

class SteppingPastTheEnd : public WindowTest, public testing::WithParamInterface<EndCase> {};

TEST_P(SteppingPastTheEnd, ChangesNothingAndDrawsNoNewNoise) {
    start();
    form->Control<QtUpDown>("UpDown1").setPosition(GetParam().position);
    // For EndCase{57, true} this goes back to 56 and the next click returns to 57, so the readings
    // and seed saved below come from a real update at the end.
    GetParam().next ? clickPrev() : clickNext(); // an update at the end position
    GetParam().next ? clickNext() : clickPrev();
    const QString angle = form->Control<QLineEdit>("Edit1").text();
    const std::uint32_t seed = form->Form().State().Noise.Seed();
    const int position = form->Form().State().Position;

    // This is the click that would leave the range; position, text and seed must all stay as
    // saved.
    GetParam().next ? clickNext() : clickPrev();
    EXPECT_EQ(form->Form().State().Position, position);
    EXPECT_EQ(form->Control<QtUpDown>("UpDown1").Position(), position);
    EXPECT_EQ(form->Control<QLineEdit>("Edit1").text(), angle);
    EXPECT_EQ(form->Form().State().Noise.Seed(), seed);
}

INSTANTIATE_TEST_SUITE_P(Ends, SteppingPastTheEnd,
                         testing::Values(EndCase{57, true}, EndCase{1, false}));

TEST_F(Stepping, HoldingTheRightArrowStepsOnePositionPerRepeatAndUpdatesEachTime) {
    start();
    std::vector<int> positions;
    std::vector<std::uint32_t> seeds;
    // The handler records the state at each click signal. It holds the vectors by reference, so it
    // may run only while this test body does.
    QObject::connect(&form->Control<QtUpDown>("UpDown1"), &QtUpDown::Click, form.get(), [&] {
        positions.push_back(form->Form().State().Position);
        seeds.push_back(form->Form().State().Noise.Seed());
    });
    const std::uint32_t before = form->Form().State().Noise.Seed();
    QTest::mousePress(form->Control<QtUpDown>("UpDown1").NextButton(), Qt::LeftButton);
    // qWait keeps the event loop running, which the button's repeat needs. The time allows for the
    // initial delay and five repeats, while the check below asks for only three steps, leaving
    // room for a slow machine.
    QTest::qWait(QtUpDown::RepeatDelayMs + 5 * QtUpDown::RepeatIntervalMs);
    QTest::mouseRelease(form->Control<QtUpDown>("UpDown1").NextButton(), Qt::LeftButton);

    ASSERT_GE(positions.size(), 3U);
    std::uint32_t seed = before;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // The hold starts at 18, so the first recorded position is 19, the second 20; a skipped or
        // doubled step breaks the sequence.
        EXPECT_EQ(positions[i], 19 + static_cast<int>(i));
        // Timer ticks may draw spectra in between; each update draws exactly one more.
        EXPECT_NE(seeds[i], seed);
        seed = seeds[i];
    }
    // How far the hold got depends on timing, so the expected velocity is looked up at the
    // position reached, with its fraction cut off by the cast.
    EXPECT_EQ(form->Control<QLineEdit>("Edit3").text().toStdString(),
              std::to_string(static_cast<int>(
                  model::RotationTable[form->Form().State().Position].VelocityKms)));
}

TEST_F(Stepping, ArrowKeysStepTheFocusedControl) {
    start();
    ASSERT_EQ(form->focusWidget(), &form->Control<QtUpDown>("UpDown1"));
    QTest::keyClick(&form->Control<QtUpDown>("UpDown1"), Qt::Key_Right);
    EXPECT_EQ(form->Form().State().Position, 19);
    // Two steps left from 19 end at 17, one below the starting position, so the left key is shown
    // to do more than undo the right one.
    QTest::keyClick(&form->Control<QtUpDown>("UpDown1"), Qt::Key_Left);
    QTest::keyClick(&form->Control<QtUpDown>("UpDown1"), Qt::Key_Left);
    EXPECT_EQ(form->Form().State().Position, 17);
    EXPECT_EQ(form->Control<QLineEdit>("Edit1").text(), "3.00");
}

} // namespace
