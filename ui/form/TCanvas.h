// The drawing surface of a paint box, with the classic pen-and-brush model: a one-pixel solid
// pen, a solid brush, a current point, and lines that stop one pixel short of their end point.
// It draws into the paint box's pixels at the screen's resolution; the edition puts them on
// screen.
#pragma once

#include "ui/form/PixelImage.h"
#include "ui/form/Raster.h"
#include "ui/form/TColor.h"

namespace vcl {

class TCanvas {
public:
    struct TPen {
        TColor Color = clBlack;
    };
    struct TBrush {
        TColor Color = clWhite;
    };

    explicit TCanvas(PixelImage& pixels) : pixels_(pixels) {}

    TPen Pen;
    TBrush Brush;

    // Outlined with the pen and filled with the brush; the box's right column and bottom row
    // stay unpainted.
    void Ellipse(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    // Draws up to, but not including, (x, y), which becomes the current point.
    void LineTo(int x, int y);

    [[nodiscard]] TPoint PenPos() const { return penPos_; }

    // Device pixels per logical pixel; the paint box sets it when its size or scale changes.
    void SetScale(double scale) { scale_ = scale; }
    [[nodiscard]] double Scale() const { return scale_; }

private:
    PixelImage& pixels_;
    TPoint penPos_;
    double scale_ = 1.0;
};

} // namespace vcl
