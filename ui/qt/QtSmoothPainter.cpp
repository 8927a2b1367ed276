/*
 * Paints shapes and text with a QPainter directly into the bytes of a PixelImage. Begin wraps the
 * image and sets the scale, the drawing calls follow, and End closes the painter. Nothing is
 * copied, so the image has to keep its bytes in place until End. Path and Ellipse both build a
 * path and leave filling and stroking to draw.
 */
#include "ui/qt/QtSmoothPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>

namespace {

QColor ToQColor(vcl::TColor colour) {
    return {colour.r, colour.g, colour.b};
}

QFont ToQFont(const vcl::TTextFont& wanted) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(wanted.PixelSize);
    font.setBold(wanted.Bold);
    return font;
}

QPen ToQPen(const vcl::TStroke& stroke) {
    QPen pen(ToQColor(stroke.Color), stroke.Width);
    // Flat caps keep dashes at their exact length; other caps would lengthen each one and eat into
    // the gaps.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // The width is a divisor below, so it must be above zero. Width 2 with dash 6 and gap 4 gives
    // the pattern 3, 2; a dot of 2 adds 1, 2, which keeps the number of entries even, as Qt
    // requires.
    if (stroke.Dash > 0 && stroke.Width > 0) {
        // Qt measures dashes in pen widths.
        QList<qreal> pattern{stroke.Dash / stroke.Width, stroke.Gap / stroke.Width};
        if (stroke.Dot > 0)
            pattern << stroke.Dot / stroke.Width << stroke.Gap / stroke.Width;
        pen.setDashPattern(pattern);
    }
    return pen;
}

} // namespace

void QtSmoothPainter::Begin(vcl::PixelImage& image, double scale) {
    target_ =
        QImage(image.Bytes(), image.Width(), image.Height(),
               static_cast<qsizetype>(image.Width()) * 4, QImage::Format_RGBA8888_Premultiplied);
    painter_.begin(&target_);
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // From here on coordinates are logical: at scale 2 a stroke of width 1 covers two pixels.
    painter_.scale(scale, scale);
}

void QtSmoothPainter::End() {
    // The painter has to let go of the image before it is replaced.
    painter_.end();
    target_ = QImage();
}

void QtSmoothPainter::FillRect(const vcl::TRectF& rect, vcl::TColor colour) {
    painter_.fillRect(QRectF(rect.left, rect.top, rect.width, rect.height), ToQColor(colour));
}

void QtSmoothPainter::draw(const QPainterPath& path, const std::optional<vcl::TStroke>& stroke,
                           const std::optional<vcl::TColor>& fill) {
    // The fill comes first, or it would cover the inner half of the stroke.
    if (fill)
        painter_.fillPath(path, ToQColor(*fill));
    if (stroke)
        painter_.strokePath(path, ToQPen(*stroke));
}

void QtSmoothPainter::Path(const std::vector<vcl::TPointF>& points, bool closed,
                           const std::optional<vcl::TStroke>& stroke,
                           const std::optional<vcl::TColor>& fill) {
    if (points.empty())
        return;
    QPainterPath path(QPointF(points.front().x, points.front().y));
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].x, points[i].y);
    // Closing joins the last corner with a mitre instead of leaving two flat ends.
    if (closed)
        path.closeSubpath();
    draw(path, stroke, fill);
}

void QtSmoothPainter::Ellipse(vcl::TPointF centre, double radiusX, double radiusY,
                              const std::optional<vcl::TStroke>& stroke,
                              const std::optional<vcl::TColor>& fill) {
    QPainterPath path;
    path.addEllipse(QPointF(centre.x, centre.y), radiusX, radiusY);
    draw(path, stroke, fill);
}

void QtSmoothPainter::Text(const std::string& text, vcl::TPointF anchor, const vcl::TTextFont& font,
                           vcl::TColor colour, vcl::THorizontalAlign align, bool vertical) {
    const QString string = QString::fromStdString(text);
    const QFont qfont = ToQFont(font);
    // How far the text starts before the anchor: for a width of 40, 0 at left, 20 at centre and 40
    // at right alignment.
    double offset = 0;
    if (align != vcl::THorizontalAlign::Left) {
        const double width = QFontMetricsF(qfont).horizontalAdvance(string);
        offset = align == vcl::THorizontalAlign::Centre ? width / 2 : width;
    }
    painter_.save();
    painter_.setFont(qfont);
    painter_.setPen(ToQColor(colour));
    // Moving the origin to the anchor first makes the rotation turn about it; the offset then runs
    // along the text, upright or not.
    painter_.translate(anchor.x, anchor.y);
    if (vertical)
        painter_.rotate(-90);
    painter_.drawText(QPointF(-offset, 0), string);
    painter_.restore();
}

double QtSmoothPainter::TextWidth(const std::string& text, const vcl::TTextFont& font) {
    return QFontMetricsF(ToQFont(font)).horizontalAdvance(QString::fromStdString(text));
}
