#include "ui/qt/QtImage.h"

#include "ui/qt/InertWidget.h"
#include "ui/qt/StoredBitmap.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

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
    shown_ = QPixmap();
    update();
}

const QPixmap& QtImage::Pixmap() {
    if (!loaded_) {
        // Decoded straight from the file: QPixmap::load would keep a copy in Qt's pixmap cache,
        // beside the scaled copy that is drawn.
        pixmap_ = QPixmap::fromImage(LoadPicture(source_));
        loaded_ = true;
    }
    return pixmap_;
}

QString QtImage::FinePicture() const {
    const QFileInfo coarse(source_);
    const QString stem = coarse.path() + QLatin1Char('/') + coarse.completeBaseName() + "@2x.";
    for (const char* suffix : {"png", "jpg"}) {
        QString fine = stem + QLatin1String(suffix);
        if (QFile::exists(fine))
            return fine;
    }
    return {};
}

QSize QtImage::deviceSize() const {
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(std::lround(width() * ratio)),
            static_cast<int>(std::lround(height() * ratio))};
}

bool QtImage::isCurrent() const {
    return !shown_.isNull() && shown_.size() == deviceSize() &&
           shown_.devicePixelRatio() == devicePixelRatioF();
}

const QPixmap& QtImage::ShownPixmap() {
    if (isCurrent())
        return shown_;
    const QSize device = deviceSize();
    const QPixmap coarse = Pixmap();
    fineShown_ = false;
    if (coarse.isNull() || device == coarse.size()) {
        shown_ = coarse;
    } else {
        shown_ = QPixmap::fromImage(
            coarse.toImage().scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // Only the scaled copy is drawn; the stored picture is decoded again should it be asked
        // for, rather than kept beside it.
        pixmap_ = QPixmap();
        loaded_ = false;
        // Finer pixels where the screen shows many more of them than the stored picture has.
        // Decoding them takes longer than a frame may, so they follow the first frame at this
        // size.
        if (NeedsFinePicture(device.width(), coarse.width()) && !FinePicture().isEmpty() &&
            !fineScheduled_) {
            fineScheduled_ = true;
            QTimer::singleShot(0, this, [this] {
                fineScheduled_ = false;
                showFine();
            });
        }
    }
    shown_.setDevicePixelRatio(devicePixelRatioF());
    return shown_;
}

void QtImage::showFine() {
    // A newer size gets its own finer picture after its own first frame.
    if (!isCurrent() || fineShown_)
        return;
    QImage fine(FinePicture());
    if (fine.isNull())
        return;
    const QSize device = deviceSize();
    if (fine.size() != device)
        fine = fine.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    shown_ = QPixmap::fromImage(std::move(fine));
    shown_.setDevicePixelRatio(devicePixelRatioF());
    fineShown_ = true;
    update();
}

void QtImage::SetInert(bool inert) {
    SetWidgetInert(this, inert);
}

void QtImage::SetAccessibleDescription(const std::string& description) {
    setAccessibleDescription(QString::fromStdString(description));
}

void QtImage::SetAccessibleText(const std::string& text) {
    text_ = QString::fromStdString(text);
}

void QtImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPixmap& picture = ShownPixmap();
    // Should the picture be missing, or not cover the control, the rest shows the parent's colour.
    const QSizeF drawn = picture.deviceIndependentSize();
    if (drawn.width() < width() || drawn.height() < height())
        painter.fillRect(event->rect(), palette().window());
    painter.drawPixmap(0, 0, picture); // clipped to the area being repainted
}
