/*
 * Keeps what the canvas draws in an image as large as the widget, and paint events copy the
 * exposed part of it to the screen. The canvas may hold a painter open on that image, so it is
 * flushed before the image is read, wiped or replaced.
 */
#include "ui/vcl/TPaintBox.h"

#include <QPaintEvent>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), canvas_(overlay_, *this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

TCanvas* TPaintBox::Canvas() {
    ensureOverlay();
    return &canvas_;
}

void TPaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ensureOverlay();
}

void TPaintBox::ensureOverlay() {
    if (overlay_.size() == size())
        return;
    canvas_.Flush();
    QImage resized(size(), QImage::Format_ARGB32_Premultiplied);
    resized.fill(Qt::transparent);
    if (!overlay_.isNull()) {
        QPainter painter(&resized);
        // The old drawing stays at the top left: shrinking crops it, growing adds transparent
        // space.
        painter.drawImage(0, 0, overlay_);
    }
    overlay_.swap(resized); // keeps the canvas's reference valid
}

void TPaintBox::Refresh() {
    ensureOverlay();
    canvas_.Flush();
    overlay_.fill(Qt::transparent);
    update();
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    canvas_.Flush();
    QPainter painter(this);
    painter.drawImage(event->rect(), overlay_, event->rect());
}

const QImage& TPaintBox::Overlay() {
    canvas_.Flush();
    return overlay_;
}
