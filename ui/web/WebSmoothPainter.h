// Antialiased shapes and text with the browser's own 2D canvas: a scratch canvas takes the
// image's pixels at Begin, the browser draws on it, and End copies the result back. The pixels a
// paint box shows go between the scratch canvas and the page's canvas instead, canvas to canvas:
// reading them into the program's memory and back cost a chart's step more than its drawing.
#pragma once

#include "ui/form/drawing/TSmoothPainter.h"

#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <vector>

namespace web {

class WebSmoothPainter : public vcl::TSmoothPainter {
public:
    // `shown` is the pixels a paint box puts on the canvas of `pageContext`. Drawing them, Begin
    // puts what `shown` has changed on that canvas and starts from its pixels, and End puts the
    // drawing there, so `shown` holds none of it. Any other image is copied in and out.
    WebSmoothPainter(vcl::PixelImage& shown, emscripten::val pageContext);

    void Begin(vcl::PixelImage& image, double scale) override;
    void End() override;

    void FillRect(const vcl::TRectF& rect, vcl::TColor colour) override;
    void Path(const std::vector<vcl::TPointF>& points, bool closed,
              const std::optional<vcl::TStroke>& stroke,
              const std::optional<vcl::TColor>& fill) override;
    void Ellipse(vcl::TPointF centre, double radiusX, double radiusY,
                 const std::optional<vcl::TStroke>& stroke,
                 const std::optional<vcl::TColor>& fill) override;
    void Text(const std::string& text, vcl::TPointF anchor, const vcl::TTextFont& font,
              vcl::TColor colour, vcl::THorizontalAlign align, bool vertical) override;
    [[nodiscard]] double TextWidth(const std::string& text, const vcl::TTextFont& font) override;

private:
    void paint(const std::optional<vcl::TStroke>& stroke, const std::optional<vcl::TColor>& fill);

    vcl::PixelImage* shown_;
    emscripten::val pageContext_;
    // Every drawing is made here, not on the page's canvas: that one keeps the browser's
    // defaults, since WebKitGTK showed a canvas made to be read often resampled, its text
    // broken, where the form is scaled.
    emscripten::val canvas_;
    emscripten::val context_;
    vcl::PixelImage* image_ = nullptr;
    // Straight-alpha bytes on their way to and from the canvas.
    std::vector<std::uint8_t> straight_;
};

} // namespace web
