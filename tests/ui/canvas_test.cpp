// The canvas's pixel rules: lines stop one pixel short, ellipses leave out the box's right
// column and bottom row, and Refresh wipes what was drawn.
#include "ui/vcl/TPaintBox.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Collects the coordinates of all pixels that are not fully transparent, whatever their colour.
// Being a set, the result gives both membership and a count without repeats.
Pixels painted(TPaintBox& box) {
    Pixels result;
    const QImage& image = box.Overlay();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                result.emplace(x, y);
    return result;
}

struct LineCase {
    QPoint from;
    QPoint to;
};

// GoogleTest finds this by argument lookup and uses it to describe a failing case, such as
// from_2_5_to_30_5.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "from_" << c.from.x() << "_" << c.from.y() << "_to_" << c.to.x() << "_" << c.to.y();
}

class CanvasLine : public testing::TestWithParam<LineCase> {};

TEST_P(CanvasLine, CoversEveryPixelButTheLast) {
    TPaintBox box;
    box.resize(40, 40);
    TCanvas* canvas = box.Canvas();
    canvas->Pen.Color = Qt::red;
    const auto [from, to] = GetParam();
    canvas->MoveTo(from.x(), from.y());
    canvas->LineTo(to.x(), to.y());
    const Pixels pixels = painted(box);

    // The pen rests on the end point although that pixel stays unpainted; the next line starts
    // there and fills it.
    EXPECT_EQ(canvas->PenPos(), to);
    EXPECT_TRUE(pixels.count({from.x(), from.y()})) << "the start pixel is drawn";
    EXPECT_FALSE(pixels.count({to.x(), to.y()})) << "the end pixel is left out";
    // The longer axis decides the count: from (35, 36) to (4, 20) the distances are 31 and 16, so
    // 31 pixels are expected.
    const int length = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    EXPECT_EQ(static_cast<int>(pixels.size()), length) << "one pixel per step, no thickening";
    EXPECT_EQ(box.Overlay().pixel(from), qRgb(255, 0, 0));
}

// Right, left, down, an exact diagonal, a shallow line up to the left and a steep one up to the
// right.
INSTANTIATE_TEST_SUITE_P(Directions, CanvasLine,
                         testing::Values(LineCase{{2, 5}, {30, 5}}, LineCase{{30, 5}, {2, 5}},
                                         LineCase{{5, 2}, {5, 30}}, LineCase{{3, 3}, {20, 20}},
                                         LineCase{{35, 36}, {4, 20}}, LineCase{{10, 30}, {25, 2}}));

TEST(CanvasLine, ConsecutiveLinesJoinWithoutGaps) {
    TPaintBox box;
    box.resize(40, 40);
    TCanvas* canvas = box.Canvas();
    canvas->MoveTo(1, 1);
    canvas->LineTo(10, 1);
    canvas->LineTo(10, 10);
    const Pixels pixels = painted(box);
    EXPECT_TRUE(pixels.count({10, 1})) << "the corner is drawn by the second line";
    EXPECT_FALSE(pixels.count({10, 10}));
    // Nine pixels for x = 1 to 9 in row 1, then nine for y = 1 to 9 in column 10.
    EXPECT_EQ(pixels.size(), 18U);
}

TEST(CanvasEllipse, FillsTheBoxWithoutItsRightColumnAndBottomRow) {
    TPaintBox box;
    box.resize(60, 40);
    TCanvas* canvas = box.Canvas();
    canvas->Pen.Color = Qt::red;
    canvas->Brush.Color = Qt::red;
    canvas->Ellipse(10, 5, 26, 17); // the beam spot's box: 16 x 12

    const Pixels pixels = painted(box);
    // The starting values lie outside the 60 x 40 box, so the first painted pixel replaces them;
    // with nothing painted the checks below fail.
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (const auto& [x, y] : pixels) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    EXPECT_EQ(minX, 10);
    // One less than the right edge 26, as the bottom row 16 is one less than 17: columns 10 to 25
    // make 16, rows 5 to 16 make 12.
    EXPECT_EQ(maxX, 25);
    EXPECT_EQ(minY, 5);
    EXPECT_EQ(maxY, 16);
    // Filled: the whole middle row and middle column are painted.
    for (int x = 10; x <= 25; ++x)
        EXPECT_TRUE(pixels.count({x, 11})) << x;
    // Column 18 is halfway between 10 and 26, as row 11 is between 5 and 17.
    for (int y = 5; y <= 16; ++y)
        EXPECT_TRUE(pixels.count({18, y})) << y;
}

TEST(CanvasEllipse, OutlineTakesThePenAndInsideTheBrush) {
    TPaintBox box;
    box.resize(40, 40);
    TCanvas* canvas = box.Canvas();
    canvas->Pen.Color = Qt::blue;
    canvas->Brush.Color = Qt::yellow;
    canvas->Ellipse(0, 0, 30, 30);
    const QImage& image = box.Overlay();
    // Row 14 is near the middle of the height, where the outline touches the box's left column.
    EXPECT_EQ(image.pixel(0, 14), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(14, 14), qRgb(255, 255, 0));
}

TEST(PaintBox, RefreshWipesTheDrawing) {
    TPaintBox box;
    box.resize(40, 40);
    box.Canvas()->MoveTo(0, 0);
    box.Canvas()->LineTo(30, 30);
    // Proves there is something to wipe; on a blank overlay the last check would pass without
    // Refresh doing anything.
    ASSERT_FALSE(painted(box).empty());
    box.Refresh();
    EXPECT_TRUE(painted(box).empty());
}

} // namespace
