#include "ui/qt/QtPngEncoder.h"

#include <QBuffer>
#include <QImage>

std::string QtPngEncoder::EncodePng(const vcl::PixelImage& image) {
    const QImage view(image.Bytes(), image.Width(), image.Height(),
                      static_cast<qsizetype>(image.Width()) * 4,
                      QImage::Format_RGBA8888_Premultiplied);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    view.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return bytes.toStdString();
}
