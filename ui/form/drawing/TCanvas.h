// The drawing surface of a paint box, with the classic pen-and-brush model: a one-pixel solid
// pen, a solid brush, a current point, and lines that stop one pixel short of their end point.
// It draws into the paint box's pixels at the screen's resolution; the edition puts them on
// screen. Charts draw antialiased shapes and text through the edition's smooth painter instead,
// in a TSmoothDrawing run.
#pragma once

#include "ui/form/drawing/PixelImage.h"
#include "ui/form/drawing/Raster.h"
#include "ui/form/drawing/TColor.h"
#include "ui/form/drawing/TSmoothPainter.h"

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

    // The edition's painter for antialiased shapes and text; null where it gives none.
    void SetSmoothPainter(TSmoothPainter* painter) { smooth_ = painter; }
    [[nodiscard]] TSmoothPainter* SmoothPainter() const { return smooth_; }

    // The pixels the canvas draws into.
    [[nodiscard]] PixelImage& Image() { return pixels_; }

private:
    PixelImage& pixels_;
    TPoint penPos_;
    double scale_ = 1.0;
    TSmoothPainter* smooth_ = nullptr;
};

// One run of smooth drawing on a canvas, from construction to destruction; afterwards the whole
// image counts as drawn, so the next Refresh wipes it like any other drawing. Without a painter
// the run draws nothing.
class TSmoothDrawing {
public:
    explicit TSmoothDrawing(TCanvas& canvas);
    ~TSmoothDrawing();
    TSmoothDrawing(const TSmoothDrawing&) = delete;
    TSmoothDrawing& operator=(const TSmoothDrawing&) = delete;

    [[nodiscard]] bool Active() const { return painter_ != nullptr; }
    // Only while Active.
    [[nodiscard]] TSmoothPainter& Painter() { return *painter_; }
    [[nodiscard]] double Scale() const { return scale_; }

private:
    TSmoothPainter* painter_;
    PixelImage& image_;
    double scale_;
};

} // namespace vcl
