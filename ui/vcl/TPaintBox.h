#pragma once

#include "ui/vcl/TCanvas.h"

#include <QImage>
#include <QWidget>

// A transparent drawing surface over the pictures beneath it. Qt widgets can only paint inside
// their paint event, so what the canvas draws is kept as an overlay and painted from there; this
// also lets the drawing survive repaints caused by the window system.
class TPaintBox : public QWidget {
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent = nullptr);

    TCanvas* Canvas();

    // Wipes the previous drawing. The area is repainted from what lies beneath together with
    // whatever is drawn next, in one frame: a separate repaint would put a blank frame on screen.
    void Refresh();

    // What the canvas has drawn since the last Refresh, transparent elsewhere.
    [[nodiscard]] const QImage& Overlay();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Keeps the overlay as large as the paint box, even before the first resize event arrives.
    void ensureOverlay();

    QImage overlay_;
    TCanvas canvas_;
};
