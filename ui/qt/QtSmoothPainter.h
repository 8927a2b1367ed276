// The smooth painter of the desktop edition: a QPainter with antialiasing on a QImage that
// shares the PixelImage's bytes, whose byte order is Qt's premultiplied RGBA.
#pragma once

#include "ui/form/drawing/TSmoothPainter.h"

#include <QImage>
#include <QPainter>

class QtSmoothPainter : public vcl::TSmoothPainter {
public:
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
    void draw(const QPainterPath& path, const std::optional<vcl::TStroke>& stroke,
              const std::optional<vcl::TColor>& fill);

    QImage target_;
    QPainter painter_;
};
