// The canvas's pixel rules: lines stop one pixel short, ellipses leave out the box's right
// column and bottom row, and clearing wipes what was drawn. At other scales the same shapes go
// through the scaled points.
#include "ui/form/drawing/PixelImage.h"
#include "ui/form/drawing/TCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;
using vcl::PixelImage;
using vcl::TCanvas;
using vcl::TPoint;

// Draws into small images in memory and inspects the result: which pixels are opaque, what colour
// they have and which rectangle is reported as changed. A test sizes its PixelImage with Reset()
// first and then draws through a TCanvas bound to that image. painted() gathers the opaque pixels
// as a set of coordinates, which shows coverage but not colour. The plain shapes come first, then
// clearing and resetting, and last the same shapes after SetScale().
Pixels painted(const PixelImage& image) {
    Pixels result;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.Opaque(x, y))
                result.emplace(x, y);
    return result;
}

struct LineCase {
    TPoint from;
    TPoint to;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "from_" << c.from.x << "_" << c.from.y << "_to_" << c.to.x << "_" << c.to.y;
}

class CanvasLine : public testing::TestWithParam<LineCase> {};

// Start drawn, end left out and the right number of pixels have to hold together: a gap or a
// doubled step would keep both ends right and still change the count.
TEST_P(CanvasLine, CoversEveryPixelButTheLast) {
    PixelImage image;
    image.Reset(40, 40);
    TCanvas canvas(image);
    canvas.Pen.Color = vcl::clRed;
    const auto [from, to] = GetParam();
    canvas.MoveTo(from.x, from.y);
    canvas.LineTo(to.x, to.y);
    const Pixels pixels = painted(image);

    // The pen moves to the end although that pixel stays empty; the next LineTo() starts there and
    // fills it.
    EXPECT_EQ(canvas.PenPos(), to);
    EXPECT_TRUE(pixels.count({from.x, from.y})) << "the start pixel is drawn";
    EXPECT_FALSE(pixels.count({to.x, to.y})) << "the end pixel is left out";
    // The longer axis sets the number of steps: from (35, 36) to (4, 20) the distances are 31 and
    // 16, so 31 pixels are expected.
    const int length = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    EXPECT_EQ(static_cast<int>(pixels.size()), length) << "one pixel per step, no thickening";
    EXPECT_EQ(image.ColourAt(from.x, from.y), vcl::clRed);
}

// Both horizontal directions, straight down, the exact diagonal, a flat line up to the left and a
// steep one up to the right, so that either axis leads at least once.
INSTANTIATE_TEST_SUITE_P(Directions, CanvasLine,
                         testing::Values(LineCase{{2, 5}, {30, 5}}, LineCase{{30, 5}, {2, 5}},
                                         LineCase{{5, 2}, {5, 30}}, LineCase{{3, 3}, {20, 20}},
                                         LineCase{{35, 36}, {4, 20}}, LineCase{{10, 30}, {25, 2}}));

TEST(CanvasLineJoin, ConsecutiveLinesJoinWithoutGaps) {
    PixelImage image;
    image.Reset(40, 40);
    TCanvas canvas(image);
    canvas.MoveTo(1, 1);
    canvas.LineTo(10, 1);
    canvas.LineTo(10, 10);
    const Pixels pixels = painted(image);
    EXPECT_TRUE(pixels.count({10, 1})) << "the corner is drawn by the second line";
    EXPECT_FALSE(pixels.count({10, 10}));
    // Nine pixels from (1, 1) to (9, 1) and nine from (10, 1) to (10, 9); a corner missed by the
    // second line would leave 17.
    EXPECT_EQ(pixels.size(), 18U);
}

TEST(CanvasLineClip, PixelsOutsideTheImageAreDroppedNotWrapped) {
    PixelImage image;
    image.Reset(20, 20);
    TCanvas canvas(image);
    // The line starts 15 pixels left of the image and ends beyond its right edge, so exactly the
    // columns 0 to 19 remain. A pixel wrapped round the edge would turn up in a neighbouring row,
    // which the check on row 10 catches.
    canvas.MoveTo(-15, 10);
    canvas.LineTo(25, 10);
    const Pixels pixels = painted(image);
    EXPECT_EQ(pixels.size(), 20U);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](auto p) { return p.second == 10; }));
}

TEST(CanvasEllipse, FillsTheBoxWithoutItsRightColumnAndBottomRow) {
    PixelImage image;
    image.Reset(60, 40);
    TCanvas canvas(image);
    canvas.Pen.Color = vcl::clRed;
    canvas.Brush.Color = vcl::clRed;
    canvas.Ellipse(10, 5, 26, 17); // the beam spot's box: 16 x 12

    const Pixels pixels = painted(image);
    // The starting values lie outside the image, so the first pixel replaces them; if nothing were
    // drawn they would stay and fail the checks below.
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
    for (const auto& [x, y] : pixels) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    EXPECT_EQ(minX, 10);
    EXPECT_EQ(maxX, 25);
    EXPECT_EQ(minY, 5);
    EXPECT_EQ(maxY, 16);
    // Filled: the whole middle rows and columns are painted, and the shape is symmetric.
    for (int x = 10; x <= 25; ++x)
        EXPECT_TRUE(pixels.count({x, 11})) << x;
    // Columns 10 to 25 have their middle between 17 and 18, rows 5 to 16 between 10 and 11; one of
    // the middle pair is tested for each direction.
    for (int y = 5; y <= 16; ++y)
        EXPECT_TRUE(pixels.count({18, y})) << y;
    for (const auto& [x, y] : pixels) {
        // The mirror partner comes from the sum of the outer pixels: 10 + 25 = 35 across and 5 +
        // 16 = 21 down, so column 10 maps to 25 and row 5 to 16.
        EXPECT_TRUE(pixels.count({35 - x, y})) << x << "," << y;
        EXPECT_TRUE(pixels.count({x, 21 - y})) << x << "," << y;
    }
    EXPECT_FALSE(pixels.count({10, 5})) << "corners stay empty";
}

TEST(CanvasEllipse, OutlineTakesThePenAndInsideTheBrush) {
    PixelImage image;
    image.Reset(40, 40);
    TCanvas canvas(image);
    canvas.Pen.Color = vcl::clBlue;
    canvas.Brush.Color = vcl::TColor{255, 255, 0};
    canvas.Ellipse(0, 0, 30, 30);
    // The box covers 0 to 29, so (0, 14) lies on the outline at the left and (14, 14) well inside.
    EXPECT_EQ(image.ColourAt(0, 14), vcl::clBlue);
    EXPECT_EQ(image.ColourAt(14, 14), (vcl::TColor{255, 255, 0}));
}

TEST(CanvasEllipse, BoxesTooSmallForAnyPixelDrawNothing) {
    PixelImage image;
    image.Reset(20, 20);
    TCanvas canvas(image);
    // Without the right column and the bottom row, the first box is one pixel wide and the second
    // one pixel high; neither may leave a mark.
    canvas.Ellipse(5, 5, 6, 15);
    canvas.Ellipse(5, 5, 15, 6);
    EXPECT_TRUE(painted(image).empty());
}

TEST(PixelImageClear, WipesTheDrawingAndReportsTheArea) {
    PixelImage image;
    // Reset() reports the whole image as changed. That report is taken and dropped before drawing,
    // or it would hide the smaller area of the line.
    image.Reset(40, 40);
    (void)image.TakeChanged();
    TCanvas canvas(image);
    canvas.MoveTo(3, 4);
    canvas.LineTo(30, 20);
    // The last two numbers are edges just outside the drawing: the end pixel (30, 20) is not
    // painted. Taking the area also uses it up, so the next report can come only from Clear().
    EXPECT_EQ(image.TakeChanged(), (vcl::PixelRect{3, 4, 30, 20}));
    image.Clear();
    EXPECT_TRUE(painted(image).empty());
    // Wiping counts as a change too: whoever shows the image has to refresh the place where the
    // line was.
    EXPECT_EQ(image.TakeChanged(), (vcl::PixelRect{3, 4, 30, 20}));
}

// A new size starts wholly transparent, colour bytes included, whatever was drawn before.
TEST(PixelImageReset, StartsTransparentAfterDrawing) {
    // The first size equals the old one, where a buffer simply kept would still hold the red
    // ellipse; the second one grows.
    for (const auto& [width, height] : {std::pair{40, 40}, std::pair{80, 60}}) {
        PixelImage image;
        image.Reset(40, 40);
        TCanvas canvas(image);
        canvas.Brush.Color = vcl::clRed;
        canvas.Ellipse(0, 0, 40, 40);
        image.Reset(width, height);
        const auto* bytes = image.Bytes();
        // Four bytes to a pixel: 40 x 40 gives 6400 bytes to look through.
        const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U;
        EXPECT_TRUE(std::all_of(bytes, bytes + count, [](std::uint8_t b) { return b == 0; }))
            << width << " x " << height;
        EXPECT_EQ(image.TakeChanged(), (vcl::PixelRect{0, 0, width, height}));
    }
}

// At a scale the shapes are drawn through the scaled points, at the device's resolution.
struct ScaleCase {
    double scale;
    // The expected thickness in device pixels, in these cases the scale rounded down: 1.5 gives 1
    // and 2.75 gives 2.
    int penWidth;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << "scale_" << static_cast<int>(c.scale * 100);
}

class CanvasAtScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasAtScale, HorizontalLineIsThinAndEndsShortOfTheScaledEnd) {
    const auto [scale, penWidth] = GetParam();
    PixelImage image;
    image.Reset(static_cast<int>(40 * scale), static_cast<int>(40 * scale));
    TCanvas canvas(image);
    canvas.SetScale(scale);
    canvas.MoveTo(2, 10);
    canvas.LineTo(30, 10);
    const Pixels pixels = painted(image);
    std::set<int> rows;
    int right = -1;
    for (const auto& [x, y] : pixels) {
        rows.insert(y);
        right = std::max(right, x);
    }
    EXPECT_EQ(static_cast<int>(rows.size()), penWidth) << "as thin as the scale allows";
    // Its last pen stamp sits one device pixel before the centre of the logical end pixel.
    const int end = static_cast<int>((30 + 0.5) * scale);
    // At scale 2.75 the end is 30.5 * 2.75 = 83.875, cut to 83; with a pen of 2 the rightmost
    // pixel must then be 82 or 83. At scale 1 both limits meet at 29.
    EXPECT_GE(right, end - 1);
    EXPECT_LE(right, end + penWidth - 2);
}

TEST_P(CanvasAtScale, EllipseCoversTheScaledBox) {
    const double scale = GetParam().scale;
    PixelImage image;
    image.Reset(static_cast<int>(60 * scale), static_cast<int>(40 * scale));
    TCanvas canvas(image);
    canvas.SetScale(scale);
    canvas.Ellipse(10, 5, 26, 17);
    int minX = 100000, maxX = -1, minY = 100000, maxY = -1;
    for (const auto& [x, y] : painted(image)) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Scaled edges can fall between pixels, such as 10 * 2.75 = 27.5, hence the tolerance of one.
    // The largest column is the last one painted, so 1 is added to compare it with the box's outer
    // edge.
    EXPECT_NEAR(minX, 10 * scale, 1.0);
    EXPECT_NEAR(maxX + 1, 26 * scale, 1.0);
    EXPECT_NEAR(minY, 5 * scale, 1.0);
    EXPECT_NEAR(maxY + 1, 17 * scale, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Scales, CanvasAtScale,
                         testing::Values(ScaleCase{1.0, 1}, ScaleCase{1.5, 1}, ScaleCase{2.0, 2},
                                         ScaleCase{2.75, 2}, ScaleCase{3.0, 3}));

} // namespace
