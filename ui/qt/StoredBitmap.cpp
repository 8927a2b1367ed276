#include "ui/qt/StoredBitmap.h"

#include <QFile>
#include <QResource>

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Little-endian fields of the file and info headers.
std::uint32_t Unsigned(const QByteArray& file, qsizetype at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(file[at + i]);
    return value;
}

constexpr qsizetype FileHeaderSize = 14;
constexpr qsizetype InfoHeaderSize = 40;
constexpr int MaxSide = 16384;
static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

} // namespace

QImage ReadStoredBitmap(const QByteArray& file) {
    if (file.size() < FileHeaderSize + InfoHeaderSize || !file.startsWith("BM"))
        return QImage::fromData(file);
    const std::uint32_t offset = Unsigned(file, 10, 4);
    const std::uint32_t infoSize = Unsigned(file, 14, 4);
    const auto width = static_cast<std::int32_t>(Unsigned(file, 18, 4));
    const auto height = static_cast<std::int32_t>(Unsigned(file, 22, 4));
    const std::uint32_t planes = Unsigned(file, 26, 2);
    const std::uint32_t bitsPerPixel = Unsigned(file, 28, 2);
    const std::uint32_t compression = Unsigned(file, 30, 4);
    // Bottom-up (a positive height), 24 bits, BI_RGB: the layout the stored pictures have.
    if (infoSize < InfoHeaderSize || planes != 1 || bitsPerPixel != 24 || compression != 0 ||
        width <= 0 || width > MaxSide || height <= 0 || height > MaxSide)
        return QImage::fromData(file);
    const qsizetype stride = (qsizetype{width} * 3 + 3) / 4 * 4;
    if (offset < FileHeaderSize + infoSize || offset + stride * height > file.size())
        return QImage::fromData(file);

    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const char* bytes = file.constData();
    for (int y = 0; y < height; ++y) {
        const char* source = bytes + offset + stride * (height - 1 - y);
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Blue, green, red read as one little-endian word are 0x??RRGGBB. The row's last pixel
        // is read on its own: its fourth byte may lie beyond the file.
        for (int x = 0; x + 1 < width; ++x, source += 3) {
            std::uint32_t word = 0;
            std::memcpy(&word, source, sizeof word);
            target[x] = 0xff000000U | word;
        }
        target[width - 1] =
            qRgb(static_cast<unsigned char>(source[2]), static_cast<unsigned char>(source[1]),
                 static_cast<unsigned char>(source[0]));
    }
    return image;
}

QImage LoadPicture(const QString& path) {
    if (!path.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        return QImage(path);
    // A resource's bytes as they are, rather than a copy of them through a QFile.
    if (const QResource resource(path); resource.isValid())
        return ReadStoredBitmap(resource.uncompressedData());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ReadStoredBitmap(file.readAll());
}
