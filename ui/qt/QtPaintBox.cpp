/*
 * Keeps a transparent pixel buffer in device pixels, which the form draws on through a canvas, and
 * repaints only what changed. Canvas and Refresh schedule a repaint by asking for one pixel; when
 * the window's update request arrives, the event filter adds the area really changed, and
 * paintEvent draws that part of the buffer.
 */
#include "ui/qt/QtPaintBox.h"

#include "ui/qt/InertWidget.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

QtPaintBox::QtPaintBox(QWidget* parent) : QWidget(parent), canvas_(pixels_) {
    canvas_.SetSmoothPainter(&smoothPainter_);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

// Device pixels per drawing unit: a drawing scale of 1.5 on a screen with ratio 2 gives 3.
double QtPaintBox::deviceScale() const {
    return drawingScale_ * devicePixelRatioF();
}

vcl::TCanvas& QtPaintBox::Canvas() {
    // The pixel ratio can change without a resize, as when the window moves to another screen, so
    // the buffer is checked at each access.
    ensurePixels();
    // Whatever is drawn now reaches the screen with the next paint.
    scheduleRepaint();
    return canvas_;
}

void QtPaintBox::Refresh() {
    ensurePixels();
    pixels_.Clear();
    scheduleRepaint();
}

void QtPaintBox::scheduleRepaint() {
    if (repaintScheduled_)
        return;
    // Stays set until repaintChanged, so many drawing calls in one frame ask for one update.
    repaintScheduled_ = true;
    if (watchedWindow_ != window()) {
        if (watchedWindow_)
            watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    // Makes sure a repaint comes; the changed area joins it then.
    update(0, 0, 1, 1);
}

// Runs before the window handles the request, so the area added here joins the same paint;
// returning false lets the window go on with it.
bool QtPaintBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::UpdateRequest && repaintScheduled_)
        repaintChanged();
    return false;
}

void QtPaintBox::repaintChanged() {
    repaintScheduled_ = false;
    const vcl::PixelRect changed = pixels_.TakeChanged();
    if (changed.Empty())
        return;
    // Rounded outwards to whole widget units, or edges would keep old pixels: at ratio 1.5, device
    // columns 10 to 20 become 6 to 14.
    const qreal ratio = devicePixelRatioF();
    const int left = static_cast<int>(std::floor(changed.left / ratio));
    const int top = static_cast<int>(std::floor(changed.top / ratio));
    const int right = static_cast<int>(std::ceil(changed.right / ratio));
    const int bottom = static_cast<int>(std::ceil(changed.bottom / ratio));
    update(left, top, right - left, bottom - top);
}

void QtPaintBox::SetInert(bool inert) {
    SetWidgetInert(this, inert);
}

void QtPaintBox::SetAccessibleDescription(const std::string& description) {
    setAccessibleDescription(QString::fromStdString(description));
}

// A scale that differs from the current one blanks the picture; the same one leaves it.
void QtPaintBox::SetDrawingScale(double scale) {
    drawingScale_ = scale;
    ensurePixels();
}

void QtPaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ensurePixels();
}

void QtPaintBox::ensurePixels() {
    const double scale = deviceScale();
    const int width = static_cast<int>(std::ceil(this->width() * devicePixelRatioF()));
    const int height = static_cast<int>(std::ceil(this->height() * devicePixelRatioF()));
    if (pixels_.Width() == width && pixels_.Height() == height && canvas_.Scale() == scale)
        return;
    // A new size or scale starts blank; the form draws the beam again at once and the spectrum
    // with the next tick.
    pixels_.Reset(width, height);
    (void)pixels_.TakeChanged();
    // Covers the whole widget, which is why the changed area was taken and dropped.
    update();
    canvas_.SetScale(scale);
}

QImage QtPaintBox::pixelView() const {
    // Shares the pixels, no copy: the view lives no longer than one paint.
    return {pixels_.Bytes(), pixels_.Width(), pixels_.Height(),
            static_cast<qsizetype>(pixels_.Width()) * 4, QImage::Format_RGBA8888_Premultiplied};
}

// The conversion copies the pixels, so the result stays valid after the buffer changes.
QImage QtPaintBox::Overlay() const {
    return pixelView().convertToFormat(QImage::Format_ARGB32);
}

void QtPaintBox::paintEvent(QPaintEvent* event) {
    if (pixels_.Width() == 0 || pixels_.Height() == 0)
        return;
    QImage view = pixelView();
    view.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    const QRect area = event->rect();
    const qreal ratio = devicePixelRatioF();
    // The source is in buffer pixels, the target in widget units: at ratio 2, x 10 and width 20
    // read from 20, 40 wide.
    const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                        area.height() * ratio);
    painter.drawImage(QRectF(area), view, source);
}
