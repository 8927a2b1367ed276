/*
 * Turns logical points into device pixels and writes them as opaque runs into the image, which
 * does the clipping. Lines map their points to pixel centres and step between them, stamping a
 * square pen. Ellipses map their box to pixel edges, build a mask of the inside, and then colour
 * each inside pixel as outline or filling.
 */
#include "ui/form/drawing/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace vcl {

namespace {

// The device pixel under the centre of a logical pixel.
int deviceCentre(int logical, double scale) {
    // At scale 1.5 the logical pixel 1 has its centre at 2.25, so device pixel 2.
    return static_cast<int>(std::floor((logical + 0.5) * scale));
}

int deviceEdge(int logical, double scale) {
    return static_cast<int>(std::lround(logical * scale));
}

void stamp(PixelImage& image, int x, int y, int width, TColor colour) {
    // The division truncates towards zero, so an even pen reaches further right and down: width 2
    // covers offsets 0 and 1, width 3 covers -1 to 1.
    const int first = -(width - 1) / 2;
    for (int dy = first; dy < first + width; ++dy)
        image.FillRun(y + dy, x + first, x + first + width, colour);
}

} // namespace

int PenWidthAt(double scale) {
    return std::max(1, static_cast<int>(std::floor(scale)));
}

void RasterLine(PixelImage& image, TPoint from, TPoint to, TColor colour, double scale) {
    const TPoint a{deviceCentre(from.x, scale), deviceCentre(from.y, scale)};
    const TPoint b{deviceCentre(to.x, scale), deviceCentre(to.y, scale)};
    const int width = PenWidthAt(scale);
    const int dx = std::abs(b.x - a.x);
    const int dy = -std::abs(b.y - a.y);
    const int stepX = a.x < b.x ? 1 : -1;
    const int stepY = a.y < b.y ? 1 : -1;
    // Bresenham's error term, with dy kept negative. From (0,0) to (3,1) at scale 1 it starts at 3
    // - 1 = 2 and paints (0,0), (1,0) and (2,1). Equal end points paint nothing.
    int error = dx + dy;
    for (TPoint p = a; p != b;) {
        stamp(image, p.x, p.y, width, colour);
        // Both tests use the value from before either step, so one round can move diagonally.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            p.y += stepY;
        }
    }
}

void RasterEllipse(PixelImage& image, TPoint topLeft, TPoint bottomRight, TColor pen, TColor brush,
                   double scale) {
    int x1 = topLeft.x;
    int x2 = bottomRight.x;
    int y1 = topLeft.y;
    int y2 = bottomRight.y;
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x2 - x1 < 2 || y2 - y1 < 2)
        return; // nothing inside the exclusive right column and bottom row
    const int left = deviceEdge(x1, scale);
    const int right = deviceEdge(x2, scale);
    const int top = deviceEdge(y1, scale);
    const int bottom = deviceEdge(y2, scale);
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const double a = (right - left) / 2.0;
    const double b = (bottom - top) / 2.0;
    const int w = right - left;
    const int h = bottom - top;
    std::vector<std::uint8_t> inside(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const auto at = [&](int x, int y) -> bool {
        // Beyond the box counts as outside, so pixels on the box's border get the outline.
        if (x < left || x >= right || y < top || y >= bottom)
            return false;
        return inside[static_cast<std::size_t>(y - top) * w + (x - left)] != 0;
    };
    for (int y = top; y < bottom; ++y) {
        // Tested at pixel centres: in a 4 by 4 box the corner has u = v = -0.75, and 1.125 is over
        // 1, so it stays out.
        const double v = (y + 0.5 - cy) / b;
        for (int x = left; x < right; ++x) {
            const double u = (x + 0.5 - cx) / a;
            inside[static_cast<std::size_t>(y - top) * w + (x - left)] =
                u * u + v * v <= 1.0 ? 1 : 0;
        }
    }
    // The outline is as wide as a pen: every inside pixel within that reach of the outside.
    const int reach = PenWidthAt(scale);
    // Needs the finished mask, since the test also looks right and down. In that 4 by 4 box at
    // scale 1, the middle four pixels get the brush and the other eight the pen.
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!at(x, y))
                continue;
            const bool edge =
                !at(x - reach, y) || !at(x + reach, y) || !at(x, y - reach) || !at(x, y + reach);
            image.FillRun(y, x, x + 1, edge ? pen : brush);
        }
    }
}

} // namespace vcl
