// The stored pictures' own bitmap reader gives exactly what Qt's reader gives, and leaves every
// other file to it.
#include "ui/qt/StoredBitmap.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <ostream>

namespace {

QImage ThroughQt(const QByteArray& file) {
    return QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
}

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// Every colour channel differs from pixel to pixel and row to row, so a swapped channel, a row
// upside down or a row's padding read as a pixel shows.
QImage Pattern(int width, int height, QImage::Format format) {
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgba((x * 37 + y) & 0xff, (y * 53 + x * 3) & 0xff, (x * y + 11) & 0xff,
                                 0x80 + ((x + y) & 0x7f)));
    return image;
}

class StoredPicture : public testing::TestWithParam<const char*> {};

TEST_P(StoredPicture, ReadsAsQtReadsIt) {
    QFile file(GetParam());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QImage ours = ReadStoredBitmap(bytes);
    ASSERT_FALSE(ours.isNull());
    EXPECT_EQ(ours.format(), QImage::Format_RGB32);
    EXPECT_EQ(ours, ThroughQt(bytes));
    EXPECT_EQ(LoadPicture(GetParam()), ours);
}

INSTANTIATE_TEST_SUITE_P(Committed, StoredPicture,
                         testing::Values(":/sky.bmp", ":/frequency_axis.bmp", ":/credit.bmp"));

struct MadeCase {
    const char* name;
    int width; // widths 1..4 take every amount of row padding
    QImage::Format format;
};

void PrintTo(const MadeCase& c, std::ostream* os) {
    *os << c.name;
}

class MadeBitmap : public testing::TestWithParam<MadeCase> {};

TEST_P(MadeBitmap, ReadsAsQtReadsIt) {
    const QByteArray bytes = Encoded(Pattern(GetParam().width, 5, GetParam().format), "BMP");
    const QImage ours = ReadStoredBitmap(bytes);
    ASSERT_FALSE(ours.isNull());
    EXPECT_EQ(ours.convertToFormat(QImage::Format_RGB32), ThroughQt(bytes));
}

INSTANTIATE_TEST_SUITE_P(Layouts, MadeBitmap,
                         testing::Values(MadeCase{"padding_3", 1, QImage::Format_RGB32},
                                         MadeCase{"padding_2", 2, QImage::Format_RGB32},
                                         MadeCase{"padding_1", 3, QImage::Format_RGB32},
                                         MadeCase{"no_padding", 4, QImage::Format_RGB32},
                                         // 32 bits a pixel with alpha: Qt's reader, not ours.
                                         MadeCase{"with_alpha", 3, QImage::Format_ARGB32}));

TEST(StoredBitmapFallback, OtherFilesGoToQt) {
    const QImage pattern = Pattern(6, 4, QImage::Format_RGB32);
    EXPECT_EQ(ReadStoredBitmap(Encoded(pattern, "PNG")).convertToFormat(QImage::Format_RGB32),
              pattern);

    QByteArray topDown = Encoded(pattern, "BMP");
    // A negative height: rows stored top-down.
    const QByteArray flipped = QByteArray::fromRawData("\xfc\xff\xff\xff", 4);
    topDown.replace(22, 4, flipped);
    EXPECT_EQ(ReadStoredBitmap(topDown).convertToFormat(QImage::Format_RGB32),
              QImage::fromData(topDown, "BMP").convertToFormat(QImage::Format_RGB32));
}

// Never a read past the end (the sanitizer build sees to that): a cut-off file goes to Qt's
// reader, which keeps what it could read of the rows and leaves the rest undefined.
TEST(StoredBitmapFallback, ACutOffFileGoesToQt) {
    const QByteArray whole = Encoded(Pattern(8, 8, QImage::Format_RGB32), "BMP");
    for (const qsizetype kept : {whole.size() - 1, qsizetype{60}, qsizetype{20}, qsizetype{0}}) {
        const QByteArray cut = whole.left(kept);
        EXPECT_EQ(ReadStoredBitmap(cut).size(), ThroughQt(cut).size()) << kept << " bytes";
    }
    EXPECT_TRUE(ReadStoredBitmap(whole.left(20)).isNull());
}

} // namespace
