// The arithmetic of scaling the form: the fitted scale, the centring, the sizes of edges and
// fonts, and the zoom steps.
#include "ui/form/FormZoom.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using zoom::FormZoom;
using zoom::Placement;

struct FitCase {
    const char* name;
    int width;
    int height;
    Placement expected;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class FitInClient : public testing::TestWithParam<FitCase> {};

TEST_P(FitInClient, FillsOneDirectionAndCentresInTheOther) {
    const auto& c = GetParam();
    const Placement placed = FormZoom().PlaceIn(c.width, c.height);
    EXPECT_DOUBLE_EQ(placed.scale, c.expected.scale);
    EXPECT_EQ(placed.left, c.expected.left);
    EXPECT_EQ(placed.top, c.expected.top);
    if (placed.scale == zoom::MinimumScale)
        return; // cut rather than unreadable
    // The whole area lies inside the client area.
    EXPECT_LE(placed.left + zoom::ScaledEdge(zoom::AreaWidth, placed.scale), c.width);
    EXPECT_LE(placed.top + zoom::ScaledEdge(zoom::AreaHeight, placed.scale), c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FitInClient,
    testing::Values(
        // One pixel narrower than the area: it shrinks a hair rather than lose a column.
        FitCase{"w1024_h768", 1024, 768, {1024.0 / 1025, 0, 24}},
        FitCase{"w1280_h720", 1280, 720, {1.0, 127, 0}},
        FitCase{"w1366_h724", 1366, 724, {724.0 / 720, 167, 0}},
        FitCase{"w1920_h1080", 1920, 1080, {1.5, 191, 0}},
        FitCase{"w1025_h720", 1025, 720, {1.0, 0, 0}},
        // Tall and narrow: the width decides.
        FitCase{"w800_h1200", 800, 1200, {800.0 / 1025, 0, 319}},
        // Too small for readable text: the smallest scale, anchored at the top-left.
        FitCase{"w100_h50", 100, 50, {zoom::MinimumScale, 0, 0}},
        FitCase{"w0_h0", 0, 0, {zoom::MinimumScale, 0, 0}}));

TEST(ScaledEdge, RoundsToTheNearestPixelAndKeepsTheOrigin) {
    for (const double scale : {0.5, 1024.0 / 1025, 1.0, 1.25, 1.5, 2.0, 2.75})
        EXPECT_EQ(zoom::ScaledEdge(0, scale), 0) << scale;
    EXPECT_EQ(zoom::ScaledEdge(794, 1.0), 794);
    EXPECT_EQ(zoom::ScaledEdge(794, 1.5), 1191);
    EXPECT_EQ(zoom::ScaledEdge(201, 1.5), 302); // 301.5 rounds away from zero
    EXPECT_EQ(zoom::ScaledEdge(1025, 1024.0 / 1025), 1024);
}

struct SizeCase {
    int design;
    double scale;
    int expected;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.design << "px_at_" << c.scale;
}

class PixelSize : public testing::TestWithParam<SizeCase> {};

TEST_P(PixelSize, WholePixelsNeverLargerThanTheScaledSize) {
    const auto& c = GetParam();
    EXPECT_EQ(zoom::ScaledPixelSize(c.design, c.scale), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Fonts, PixelSize,
                         testing::Values(SizeCase{13, 1.0, 13}, SizeCase{16, 1.0, 16},
                                         SizeCase{13, 1.5, 19}, SizeCase{16, 1.5, 24},
                                         SizeCase{13, 1.25, 16}, SizeCase{13, 1024.0 / 1025, 13},
                                         SizeCase{11, 0.5, 5}, SizeCase{1, 0.25, 1},
                                         SizeCase{0, 2.0, 0}, SizeCase{1, 2.0, 2}));

TEST(ZoomSteps, GoToTheNextStepAboveOrBelowAndStopAtTheEnds) {
    EXPECT_DOUBLE_EQ(zoom::StepUp(1.0), 1.1);
    EXPECT_DOUBLE_EQ(zoom::StepDown(1.0), 0.9);
    // From a fitted scale between two steps, to the neighbouring ones.
    EXPECT_DOUBLE_EQ(zoom::StepUp(1.2488), 1.5);
    EXPECT_DOUBLE_EQ(zoom::StepDown(1.2488), 1.1);
    // A hair below a step counts as that step.
    EXPECT_DOUBLE_EQ(zoom::StepUp(1024.0 / 1025), 1.1);
    EXPECT_DOUBLE_EQ(zoom::StepDown(1024.0 / 1025), 0.9);
    EXPECT_DOUBLE_EQ(zoom::StepUp(4.0), 4.0);
    EXPECT_DOUBLE_EQ(zoom::StepDown(0.25), 0.25);
}

TEST(FormZoomModes, FitIsTheDefaultAndActualPixelsIsTheClassicPlacement) {
    FormZoom zoom;
    EXPECT_EQ(zoom.CurrentMode(), FormZoom::Mode::Fit);
    EXPECT_EQ(zoom.PlaceIn(1920, 1080), (Placement{1.5, 191, 0}));
    zoom.ActualPixels();
    EXPECT_EQ(zoom.CurrentMode(), FormZoom::Mode::Fixed);
    EXPECT_EQ(zoom.PlaceIn(1920, 1080), (Placement{1.0, 0, 0}));
    zoom.Fit();
    EXPECT_EQ(zoom.PlaceIn(1280, 720), (Placement{1.0, 127, 0}));
}

TEST(FormZoomModes, StepsStartFromTheScaleShownAndStayFixedWhenTheWindowChanges) {
    FormZoom zoom;
    zoom.ZoomOut(1920, 1080); // from the fitted 1.5
    EXPECT_EQ(zoom.PlaceIn(1920, 1080), (Placement{1.25, 0, 0}));
    EXPECT_EQ(zoom.PlaceIn(1280, 720), (Placement{1.25, 0, 0}));
    zoom.ZoomIn(1280, 720);
    zoom.ZoomIn(1280, 720);
    EXPECT_DOUBLE_EQ(zoom.PlaceIn(1280, 720).scale, 1.75);
    zoom.ActualPixels();
    zoom.ZoomIn(0, 0);
    EXPECT_DOUBLE_EQ(zoom.PlaceIn(0, 0).scale, 1.1);
}

} // namespace
