// Antialiased shapes and text with the browser's own 2D canvas: a scratch canvas takes the
// image's pixels at Begin, the browser draws on it, and End copies the result back.
#pragma once

#include "ui/form/drawing/TSmoothPainter.h"

#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <vector>

namespace web {

class WebSmoothPainter : public vcl::TSmoothPainter {
public:
    WebSmoothPainter();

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

    emscripten::val canvas_;
    emscripten::val context_;
    vcl::PixelImage* image_ = nullptr;
    // Straight-alpha bytes on their way to and from the canvas.
    std::vector<std::uint8_t> straight_;
};

} // namespace web
