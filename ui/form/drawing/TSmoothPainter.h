// Antialiased shapes and text, for drawings whose pixels no rule of ours fixes (the chart).
// Each edition implements it with its own 2D painter over a PixelImage: the desktop with a
// QPainter on the image's bytes, the browser with a scratch canvas's 2D context, whose pixels it
// copies in at Begin and back at End; for the pixels a paint box shows, from and to the page's
// canvas, where they then stay.
//
// Coordinates and sizes are logical pixels; the painter draws them `scale` times larger at the
// image's device resolution, so the result is as sharp as the screen allows. Lines have butt
// caps and miter joins. Text uses the edition's sans-serif face of the form (Liberation Sans).
#pragma once

#include "ui/form/drawing/PixelImage.h"
#include "ui/form/drawing/TColor.h"

#include <optional>
#include <string>
#include <vector>

namespace vcl {

struct TPointF {
    double x = 0;
    double y = 0;
};

struct TRectF {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct TStroke {
    TColor Color = clBlack;
    double Width = 1;
    // Dash and gap lengths; both 0 for a solid line. A dot, when not 0, follows each dash's gap
    // with a gap of its own: dash-dot.
    double Dash = 0;
    double Gap = 0;
    double Dot = 0;
};

struct TTextFont {
    int PixelSize = 13;
    bool Bold = false;
};

enum class THorizontalAlign { Left, Centre, Right };

class TSmoothPainter {
public:
    TSmoothPainter() = default;
    TSmoothPainter(const TSmoothPainter&) = delete;
    TSmoothPainter& operator=(const TSmoothPainter&) = delete;
    virtual ~TSmoothPainter() = default;

    // Starts a run of drawing into `image`, one logical pixel being `scale` device pixels.
    virtual void Begin(PixelImage& image, double scale) = 0;
    // Ends the run: the image holds everything drawn since Begin, or, where the painter drew a
    // paint box's pixels on the screen in place, the screen does.
    virtual void End() = 0;

    virtual void FillRect(const TRectF& rect, TColor colour) = 0;
    // A polyline through the points, or a polygon when `closed`; outlined with `stroke` and
    // filled with `fill` where given.
    virtual void Path(const std::vector<TPointF>& points, bool closed,
                      const std::optional<TStroke>& stroke, const std::optional<TColor>& fill) = 0;
    virtual void Ellipse(TPointF centre, double radiusX, double radiusY,
                         const std::optional<TStroke>& stroke,
                         const std::optional<TColor>& fill) = 0;
    // One line of UTF-8 text whose baseline starts at, centres on or ends at `anchor`. Vertical
    // text is turned a quarter counter-clockwise about the anchor and reads upwards.
    virtual void Text(const std::string& text, TPointF anchor, const TTextFont& font, TColor colour,
                      THorizontalAlign align, bool vertical) = 0;
    // The advance width of the text in logical pixels.
    [[nodiscard]] virtual double TextWidth(const std::string& text, const TTextFont& font) = 0;
};

} // namespace vcl
