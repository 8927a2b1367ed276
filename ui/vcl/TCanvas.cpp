#include "ui/vcl/TCanvas.h"

#include <QPainter>
#include <QPen>
#include <QVarLengthArray>
#include <QWidget>

#include <cstdlib>

namespace {

// One solid pixel wide, whatever the painter's transformation.
QPen canvasPen(const QColor& color) {
    QPen pen(color);
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x2 - x1 < 2 || y2 - y1 < 2)
        return; // nothing inside the exclusive right column and bottom row
    QPainter& painter = this->painter();
    painter.setPen(canvasPen(Pen.Color));
    painter.setBrush(Brush.Color);
    // A pen outline of a w-wide rectangle covers w + 1 columns: x1..x2 - 1.
    const QRect box(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    painter.drawEllipse(box);
    markDrawn(QRect(x1, y1, x2 - x1, y2 - y1));
}

void TCanvas::MoveTo(int x, int y) {
    penPos_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    // Qt's own line drawing always leaves out the right or bottom end, whichever way the line
    // runs; the classic canvas leaves out the end point. So the pixels are chosen here.
    const QPoint from = penPos_;
    const QPoint to(x, y);
    QVarLengthArray<QPoint, 1024> pixels;
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    for (QPoint p = from; p != to;) {
        pixels.append(p);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += stepX;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += stepY;
        }
    }
    if (!pixels.isEmpty()) {
        QPainter& painter = this->painter();
        painter.setPen(canvasPen(Pen.Color));
        painter.drawPoints(pixels.constData(), static_cast<int>(pixels.size()));
        // Both ends included: normalized() of a rectangle given from its bottom or right end
        // drops that row or column, and with it the line's first pixel from the repaint.
        markDrawn(QRect::span(from, to));
    }
    penPos_ = to;
}

QPainter& TCanvas::painter() {
    if (!painter_) {
        painter_.emplace(&surface_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
    }
    return *painter_;
}

void TCanvas::markDrawn(const QRect& area) {
    drawn_ |= area;
    owner_.update(drawn_);
}

void TCanvas::Flush() {
    painter_.reset();
    drawn_ = QRect();
}
