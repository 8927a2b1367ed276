#pragma once

#include "ui/form/Controls.h"
#include "ui/form/drawing/PixelImage.h"
#include "ui/form/drawing/TCanvas.h"
#include "ui/qt/QtSmoothPainter.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

// A transparent drawing surface over the pictures beneath it. Qt widgets can only paint inside
// their paint event, so what the canvas draws is kept and painted from there; this also lets the
// drawing survive repaints caused by the window system. The pixels are kept at the screen's
// resolution, so the drawing stays crisp at any scale.
class QtPaintBox : public QWidget, public vcl::TPaintBox {
    Q_OBJECT

public:
    explicit QtPaintBox(QWidget* parent = nullptr);

    vcl::TCanvas& Canvas() override;
    // Wipes the previous drawing. The area is repainted from what lies beneath together with
    // whatever is drawn next, in one frame: a separate repaint would put a blank frame on screen.
    void Refresh() override;

    void SetVisible(bool visible) override { setVisible(visible); }
    [[nodiscard]] bool Visible() const override { return !isHidden(); }
    void SetFocus() override {}
    void SetInert(bool inert) override;
    void SetAccessibleDescription(const std::string& description) override;

    // Logical pixels of the drawing per widget pixel; 1 unless the form is shown scaled.
    void SetDrawingScale(double scale);

    // What the canvas has drawn since the last Refresh, transparent elsewhere, at device pixels.
    [[nodiscard]] QImage Overlay() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Keeps the pixels as large as the paint box at the screen's resolution.
    void ensurePixels();
    // Repaints just what changed (the old and the new trace, say, not the whole box). What a
    // drawing changes is known only once it is done, so the area is handed to Qt when the window
    // is about to repaint, in the same frame.
    void scheduleRepaint();
    void repaintChanged();
    bool eventFilter(QObject* watched, QEvent* event) override;
    [[nodiscard]] double deviceScale() const;
    [[nodiscard]] QImage pixelView() const;

    vcl::PixelImage pixels_;
    QtSmoothPainter smoothPainter_;
    vcl::TCanvas canvas_;
    double drawingScale_ = 1.0;
    bool repaintScheduled_ = false;
    QPointer<QWidget> watchedWindow_;
};
