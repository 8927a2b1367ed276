#include "ui/qt/QtImage.h"

#include <QPaintEvent>
#include <QPainter>

QtImage::QtImage(QWidget* parent) : QWidget(parent) {
    // The picture covers the whole control, so nothing beneath it needs repainting: this keeps
    // the spectrum's five redraws a second from repainting its group box too.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void QtImage::setPicture(const QString& resource) {
    source_ = resource;
    pixmap_ = QPixmap();
    loaded_ = false;
    update();
}

const QPixmap& QtImage::Pixmap() {
    if (!loaded_) {
        pixmap_.load(source_);
        loaded_ = true;
    }
    return pixmap_;
}

void QtImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPixmap& picture = Pixmap();
    // Should the control ever be larger than its picture, the rest shows the parent's colour.
    if (picture.width() < width() || picture.height() < height())
        painter.fillRect(event->rect(), palette().window());
    painter.drawPixmap(0, 0, picture); // clipped to the area being repainted
}
