/*
 * Wraps the drawing's premultiplied RGBA bytes in a QImage without copying them and encodes them
 * as a PNG in memory.
 */
#include "ui/qt/QtPngEncoder.h"

#include "ui/form/exports/PngResolution.h"

#include <QBuffer>
#include <QImage>

std::string QtPngEncoder::EncodePng(const vcl::PixelImage& image, double dotsPerInch) {
    const QImage view(image.Bytes(), image.Width(), image.Height(),
                      static_cast<qsizetype>(image.Width()) * 4,
                      QImage::Format_RGBA8888_Premultiplied);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The conversion turns premultiplied into straight alpha and yields separate pixels, so the
    // caller's bytes stay untouched.
    QImage converted = view.convertToFormat(QImage::Format_ARGB32);
    // Qt writes the resolution as the file's pHYs chunk.
    const auto pixelsPerMetre = static_cast<int>(png::PixelsPerMetreAt(dotsPerInch));
    converted.setDotsPerMeterX(pixelsPerMetre);
    converted.setDotsPerMeterY(pixelsPerMetre);
    converted.save(&buffer, "PNG");
    return bytes.toStdString();
}
