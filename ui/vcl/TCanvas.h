#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>

#include <optional>

class QWidget;

// The drawing surface of a paint box, with the classic pen-and-brush model: a one-pixel solid
// pen, a solid brush, a current point, and lines that stop one pixel short of their end point.
class TCanvas {
public:
    struct TPen {
        QColor Color = Qt::black;
    };
    struct TBrush {
        QColor Color = Qt::white;
    };

    TCanvas(QImage& surface, QWidget& owner) : surface_(surface), owner_(owner) {}

    TPen Pen;
    TBrush Brush;

    // Outlined with the pen and filled with the brush; the box's right column and bottom row
    // stay unpainted.
    void Ellipse(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    // Draws up to, but not including, (x, y), which becomes the current point.
    void LineTo(int x, int y);

    [[nodiscard]] QPoint PenPos() const { return penPos_; }

    // Finishes pending drawing on the surface; the owner calls this before it reads the surface.
    void Flush();

private:
    // One painter stays open across a run of drawing calls: opening one per line would cost more
    // than the line.
    QPainter& painter();
    // Asks the owner to repaint what this run of drawing calls has covered so far.
    void markDrawn(const QRect& area);

    std::optional<QPainter> painter_;
    // One growing rectangle: a spectrum is 215 short lines, and handing each to the owner as a
    // rectangle of its own makes the window's dirty region, and the repaint, that many pieces.
    QRect drawn_;
    QImage& surface_;
    QWidget& owner_;
    QPoint penPos_;
};
