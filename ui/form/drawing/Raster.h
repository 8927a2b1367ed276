// Our own pixel rules for lines and ellipses, so that both editions put the very same pixels on
// screen: a toolkit's or a browser's shapes are antialiased or follow other rules.
//
// Coordinates are logical pixels; `scale` is device pixels per logical pixel. At a scale of 1
// the pixels are the classic canvas's: a one-pixel line that stops one pixel short of its end
// point, an ellipse that leaves out its box's right column and bottom row. At other scales the
// same shapes are drawn through the scaled points at the device's own resolution, with lines as
// thin as the scale allows, so they stay crisp instead of showing enlarged pixels.
#pragma once

#include "ui/form/drawing/PixelImage.h"
#include "ui/form/drawing/TColor.h"

namespace vcl {

struct TPoint {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(TPoint, TPoint) = default;
};

// Width of a pen one logical pixel wide, in device pixels.
int PenWidthAt(double scale);

// A line from `from` up to, but not including, `to`.
void RasterLine(PixelImage& image, TPoint from, TPoint to, TColor colour, double scale);

// The ellipse inscribed in the box (x1, y1)..(x2, y2), right column and bottom row excluded:
// outlined with `pen` and filled with `brush`.
void RasterEllipse(PixelImage& image, TPoint topLeft, TPoint bottomRight, TColor pen, TColor brush,
                   double scale);

} // namespace vcl
