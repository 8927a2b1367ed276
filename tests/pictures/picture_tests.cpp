// Reads the committed pictures: the window embeds these files, and the beam and spectrum
// drawings land on coordinates inside them. Each picture also comes twice as fine, where the 1x
// pixel (x, y) is the block from (2x, 2y).
#include "model/spectrum.h"
#include "ui/form/drawing/picture_geometry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString asset(const char* name) {
    return QStringLiteral(ASSETS_DIR "/") + QLatin1String(name);
}

std::uint32_t le(const QByteArray& b, int at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// A 24-bit uncompressed BMP read without Qt, so the test sees exactly what is in the file.
struct Bmp {
    int width = 0, height = 0, bpp = 0;
    std::uint32_t compression = 0xffffffff;
    bool valid = false;
    QByteArray data;
    int offset = 0, stride = 0;
    bool bottomUp = true;

    explicit Bmp(const char* name) : data(readFile(asset(name))) {
        if (data.size() < 54 || !data.startsWith("BM"))
            return;
        offset = static_cast<int>(le(data, 10, 4));
        width = static_cast<int>(le(data, 18, 4));
        const auto h = static_cast<std::int32_t>(le(data, 22, 4));
        bottomUp = h > 0;
        height = std::abs(h);
        bpp = static_cast<int>(le(data, 28, 2));
        compression = le(data, 30, 4);
        stride = (width * bpp / 8 + 3) & ~3;
        valid = bpp == 24 && data.size() >= offset + stride * height;
    }
    Rgb at(int x, int y) const {
        const int row = bottomUp ? height - 1 - y : y;
        const int i = offset + row * stride + x * 3;
        return {static_cast<std::uint8_t>(data[i + 2]), static_cast<std::uint8_t>(data[i + 1]),
                static_cast<std::uint8_t>(data[i])};
    }
};

// The pixels of a committed picture: a BMP through the reader above, anything else through Qt.
class Picture {
public:
    explicit Picture(const char* name) {
        if (QLatin1String(name).endsWith(QLatin1String(".bmp")))
            bmp_ = std::make_unique<Bmp>(name);
        else
            image_ = QImage(asset(name)).convertToFormat(QImage::Format_RGB32);
    }
    bool valid() const { return bmp_ ? bmp_->valid : !image_.isNull(); }
    int width() const { return bmp_ ? bmp_->width : image_.width(); }
    int height() const { return bmp_ ? bmp_->height : image_.height(); }
    Rgb at(int x, int y) const {
        if (bmp_)
            return bmp_->at(x, y);
        const QRgb p = image_.pixel(x, y);
        return {qRed(p), qGreen(p), qBlue(p)};
    }

private:
    std::unique_ptr<Bmp> bmp_;
    QImage image_;
};

// A committed picture at its scale: 1 for the pictures the layout is made for, 2 for the finer.
struct Scaled {
    const char* name;
    int scale;
    int first(int x) const { return x * scale; }            // first pixel of 1x pixel x
    int last(int x) const { return x * scale + scale - 1; } // and its last
};

void PrintTo(const Scaled& s, std::ostream* os) {
    *os << s.name;
}

// ---------------------------------------------------------------------------------------------
// Formats

// A stable test name from a file name ("frequency_axis.bmp" -> "frequency_axis_bmp"), so that
// the registered names do not carry the address of the parameter.
std::string testName(const char* file) {
    std::string n(file);
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

struct BmpCase {
    const char* name;
    int width, height;
};

class BmpFormat : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpFormat, IsUncompressed24BitOfTheRightSize) {
    const BmpCase& c = GetParam();
    const Bmp bmp(c.name);
    ASSERT_TRUE(bmp.data.startsWith("BM")) << c.name;
    EXPECT_EQ(bmp.bpp, 24);
    EXPECT_EQ(bmp.compression, 0u) << "BI_RGB";
    EXPECT_EQ(bmp.width, c.width);
    EXPECT_EQ(bmp.height, c.height);
    EXPECT_EQ(le(bmp.data, 2, 4), static_cast<std::uint32_t>(bmp.data.size()));
    EXPECT_EQ(bmp.data.size(), bmp.offset + bmp.stride * bmp.height);
}

INSTANTIATE_TEST_SUITE_P(Pictures, BmpFormat,
                         testing::Values(BmpCase{"sky.bmp", 800, 720},
                                         BmpCase{"frequency_axis.bmp", 210, 130},
                                         BmpCase{"credit.bmp", 150, 23}),
                         [](const testing::TestParamInfo<BmpCase>& info) {
                             return testName(info.param.name);
                         });

struct PngCase {
    const char* name;
    int width, height;
};

class PngFormat : public testing::TestWithParam<PngCase> {};

TEST_P(PngFormat, IsOpaque24BitRgbPngOfTheRightSize) {
    const QByteArray png = readFile(asset(GetParam().name));
    ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    // IHDR: width, height, bit depth 8, colour type 2 (RGB, no alpha channel).
    ASSERT_EQ(png.mid(12, 4), QByteArray("IHDR"));
    const auto be32 = [&png](int at) {
        return (std::uint32_t(std::uint8_t(png[at])) << 24) |
               (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint8_t(png[at + 3]);
    };
    EXPECT_EQ(be32(16), std::uint32_t(GetParam().width));
    EXPECT_EQ(be32(20), std::uint32_t(GetParam().height));
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);
    EXPECT_FALSE(png.contains("tRNS"));
}

// The icons, the browser edition's copies of the bitmaps, and every picture twice as fine.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PngFormat,
    testing::Values(PngCase{"icon.png", 32, 32}, PngCase{"icon-256.png", 256, 256},
                    PngCase{"sky.png", 800, 720}, PngCase{"frequency_axis.png", 210, 130},
                    PngCase{"credit.png", 150, 23}, PngCase{"sky@2x.png", 1600, 1440},
                    PngCase{"frequency_axis@2x.png", 420, 260}, PngCase{"credit@2x.png", 300, 46},
                    PngCase{"info@2x.png", 1860, 1148}),
    [](const testing::TestParamInfo<PngCase>& info) { return testName(info.param.name); });

struct IconCase {
    const char* name;
    int size;
};

class IconFormat : public testing::TestWithParam<IconCase> {};

TEST_P(IconFormat, ShowsTheGalaxyOnBlackWithThePinkOneTopRight) {
    const int s = GetParam().size;
    const QImage img(asset(GetParam().name));
    ASSERT_EQ(img.size(), QSize(s, s));
    const auto scaled = [s](double u) { return static_cast<int>(u * s / 32.0); };
    // Corners are dark sky; the middle is the bright core.
    EXPECT_LT(qGray(img.pixel(0, s - 1)), 40);
    EXPECT_LT(qGray(img.pixel(s - 1, s - 1)), 40);
    EXPECT_GT(qGray(img.pixel(scaled(15), scaled(17))), 150);
    // The numeral: pale pink, red above blue above green.
    const QRgb one = img.pixel(scaled(28), scaled(7));
    EXPECT_GT(qRed(one), 200);
    EXPECT_GT(qRed(one), qBlue(one));
    EXPECT_GT(qBlue(one), qGreen(one));
}

INSTANTIATE_TEST_SUITE_P(Pictures, IconFormat,
                         testing::Values(IconCase{"icon.png", 32}, IconCase{"icon-256.png", 256}),
                         [](const testing::TestParamInfo<IconCase>& info) {
                             return testName(info.param.name);
                         });

// The info page must be a baseline JPEG, three components, luma 2x2 and chroma 1x1 (4:2:0).
TEST(InfoPage, IsBaselineJpegWith420Subsampling) {
    const QByteArray j = readFile(asset("info.jpg"));
    ASSERT_TRUE(j.startsWith("\xff\xd8"));
    int pos = 2;
    std::vector<int> frameMarkers;
    int sof = -1;
    while (pos + 4 <= j.size() && std::uint8_t(j[pos]) == 0xff) {
        const int marker = std::uint8_t(j[pos + 1]);
        const int len = (std::uint8_t(j[pos + 2]) << 8) | std::uint8_t(j[pos + 3]);
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
            marker != 0xcc) {
            frameMarkers.push_back(marker);
            sof = pos;
        }
        if (marker == 0xda)
            break;
        pos += 2 + len;
    }
    ASSERT_EQ(frameMarkers, std::vector<int>{0xc0});
    const auto byte = [&j](int at) { return int(std::uint8_t(j[at])); };
    EXPECT_EQ(byte(sof + 4), 8);                          // precision
    EXPECT_EQ((byte(sof + 5) << 8) | byte(sof + 6), 574); // height
    EXPECT_EQ((byte(sof + 7) << 8) | byte(sof + 8), 930); // width
    ASSERT_EQ(byte(sof + 9), 3);                          // components
    EXPECT_EQ(byte(sof + 11), 0x22) << "luma sampling";   // component 1
    EXPECT_EQ(byte(sof + 14), 0x11) << "Cb sampling";     // component 2
    EXPECT_EQ(byte(sof + 17), 0x11) << "Cr sampling";     // component 3
}

// The browser edition loads PNG copies of the bitmaps: the same pixels, far fewer bytes.
struct CopyCase {
    const char* bitmap;
    const char* png;
};

class WebCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(WebCopy, ShowsExactlyThePixelsOfTheBitmap) {
    const Bmp bmp(GetParam().bitmap);
    const QImage png = QImage(asset(GetParam().png)).convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(bmp.valid);
    ASSERT_EQ(png.size(), QSize(bmp.width, bmp.height));
    int differing = 0;
    for (int y = 0; y < bmp.height; ++y)
        for (int x = 0; x < bmp.width; ++x) {
            const QRgb p = png.pixel(x, y);
            differing += !(bmp.at(x, y) == Rgb{qRed(p), qGreen(p), qBlue(p)});
        }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, WebCopy,
                         testing::Values(CopyCase{"sky.bmp", "sky.png"},
                                         CopyCase{"frequency_axis.bmp", "frequency_axis.png"},
                                         CopyCase{"credit.bmp", "credit.png"}),
                         [](const testing::TestParamInfo<CopyCase>& info) {
                             return testName(info.param.png);
                         });

// The desktop embeds its bitmaps and the finer set; the web copies stay out of its resources.
TEST(Resources, EmbedTheFinerPicturesButNotTheWebCopies) {
    const QByteArray qrc = readFile(asset("assets.qrc"));
    ASSERT_FALSE(qrc.isEmpty());
    const auto listed = [&qrc](const char* file) {
        return qrc.contains(QByteArray("<file>") + file + "</file>");
    };
    for (const char* file : {"sky.bmp", "frequency_axis.bmp", "info.jpg", "credit.bmp",
                             "sky@2x.png", "frequency_axis@2x.png", "info@2x.png", "credit@2x.png"})
        EXPECT_TRUE(listed(file)) << file;
    for (const char* file : {"sky.png", "frequency_axis.png", "credit.png"})
        EXPECT_FALSE(listed(file)) << file;
}

// ---------------------------------------------------------------------------------------------
// Sky

const Rgb kSkyBlack{1, 1, 1};
const Rgb kRimRed{252, 0, 0};
const Rgb kDishGrey{189, 189, 189};
const Rgb kGround{61, 125, 125};
const Rgb kEllipseGrey{162, 162, 162};

// The sky as stored and twice as fine. Coordinates are those of the stored picture; at the finer
// scale each stored pixel is a block of scale x scale pixels, from first(x) to last(x).
class SkyPicture : public testing::TestWithParam<Scaled> {
protected:
    static void TearDownTestSuite() { pictures().clear(); }
    void SetUp() override {
        const Picture& picture = sky();
        ASSERT_TRUE(picture.valid());
        ASSERT_EQ(picture.width(), 800 * GetParam().scale);
        ASSERT_EQ(picture.height(), 720 * GetParam().scale);
    }

    // Each picture is decoded once per test suite.
    static const Picture& sky() {
        std::unique_ptr<Picture>& picture = pictures()[GetParam().name];
        if (!picture)
            picture = std::make_unique<Picture>(GetParam().name);
        return *picture;
    }
    static Rgb at(int x, int y) { return sky().at(x, y); }
    static int first(int x) { return GetParam().first(x); }
    static int last(int x) { return GetParam().last(x); }
    static int width() { return sky().width(); }
    static int height() { return sky().height(); }

private:
    static std::map<std::string, std::unique_ptr<Picture>>& pictures() {
        static std::map<std::string, std::unique_ptr<Picture>> decoded;
        return decoded;
    }
};

// What both scales show alike.
using SkyAtEveryScale = SkyPicture;
// Details checked on the stored picture only.
using SkyAsStored = SkyPicture;

TEST_P(SkyAtEveryScale, RedLinesRunFromTheFocusToTheRimPointsAndNowhereElse) {
    for (const geometry::PixelPoint rim : {geometry::sky::LeftRim, geometry::sky::RightRim}) {
        for (int y = first(rim.y); y <= last(rim.y); ++y)
            for (int x = first(rim.x); x <= last(rim.x); ++x)
                EXPECT_EQ(at(x, y), kRimRed) << x << "," << y;
        // Nothing red below the rim row: the drawn beam takes over there.
        for (int x = first(rim.x) - 3; x <= last(rim.x) + 3; ++x)
            EXPECT_FALSE(at(x, last(rim.y) + 1) == kRimRed) << x;
    }
    if (GetParam().scale == 1) {
        for (QPoint p : {QPoint(395, 655), QPoint(403, 654)})
            EXPECT_EQ(at(p.x(), p.y()), kRimRed) << p.x() << "," << p.y();
    }
    // Both lines are unbroken: every row between their ends carries red on each side.
    for (int y = first(656); y <= last(664); ++y) {
        int left = 0, right = 0;
        for (int x = first(374); x <= last(425); ++x)
            if (at(x, y) == kRimRed)
                (x < first(400) ? left : right)++;
        EXPECT_GE(left, 1) << "row " << y;
        EXPECT_GE(right, 1) << "row " << y;
    }
    // Red appears nowhere else in the picture.
    int stray = 0;
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x)
            if (at(x, y) == kRimRed &&
                !(y >= first(654) && y <= last(665) && x >= first(378) && x <= last(420)))
                ++stray;
    EXPECT_EQ(stray, 0);
}

TEST_P(SkyAtEveryScale, DishStaysInsideItsBoxInFlatGreyOverTheTealGround) {
    int minX = width(), maxX = -1, minY = height(), maxY = -1;
    for (int y = first(221); y < first(719); ++y)
        for (int x = 0; x < width(); ++x) {
            const Rgb c = at(x, y);
            if (c == kSkyBlack || c == kRimRed)
                continue;
            EXPECT_EQ(c, kDishGrey) << x << "," << y;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    EXPECT_EQ(minX, first(374));
    EXPECT_EQ(maxX, last(425));
    EXPECT_EQ(minY, first(651));
    EXPECT_EQ(maxY, last(718));
    if (GetParam().scale == 1) {
        // Outer edge of the reflector on rows 661..665, its lowest row 687, the rim tips on 660.
        for (int y = 661; y <= 665; ++y) {
            EXPECT_EQ(at(374, y), kDishGrey) << y;
            EXPECT_EQ(at(425, y), kDishGrey) << y;
        }
        EXPECT_EQ(at(399, 687), kDishGrey);
        EXPECT_EQ(at(399, 688), kDishGrey) << "pedestal joins the reflector";
    }
    // The ground line is teal on the last row only.
    for (int y = first(719); y <= last(719); ++y)
        for (int x = 0; x < width(); ++x)
            EXPECT_EQ(at(x, y), (x >= first(366) && x <= last(434)) ? kGround : kSkyBlack)
                << x << "," << y;
}

TEST_P(SkyAtEveryScale, DashedEllipseFillsItsBoundingBoxAndFollowsTheCurve) {
    int minX = width(), maxX = -1, minY = height(), maxY = -1, count = 0;
    const double scale = GetParam().scale;
    for (int y = 0; y <= last(220); ++y)
        for (int x = 0; x < width(); ++x) {
            if (!(at(x, y) == kEllipseGrey))
                continue;
            ++count;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            // Within a pixel of the ideal ellipse around the stored picture's (400.5, 104.5),
            // here ((400.5 + 0.5) * scale - 0.5, ...).
            const double u = (x - (401 * scale - 0.5)) / (368.5 * scale);
            const double v = (y - (105 * scale - 0.5)) / (104.5 * scale);
            EXPECT_NEAR(std::sqrt(u * u + v * v), 1.0, 0.012) << x << "," << y;
        }
    EXPECT_EQ(minX, first(32));
    EXPECT_EQ(maxX, last(769));
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxY, last(209));
    // Dashed, not solid: the ring is about 1700 stored pixels round.
    if (GetParam().scale == 1) {
        EXPECT_GT(count, 700);
        EXPECT_LT(count, 1400);
    }
}

TEST_P(SkyAtEveryScale, GalaxyAndForegroundStarSitWhereTheBeamExpectsThem) {
    const Rgb nucleus = at(first(398), first(105));
    EXPECT_GT(nucleus.r, 230);
    EXPECT_GE(nucleus.r, nucleus.b) << "pale yellow";
    const Rgb star = at(first(283), first(63));
    EXPECT_GT(star.r + star.g + star.b, 600);
    if (GetParam().scale == 1) {
        // Its halo is dark red.
        const Rgb halo = at(283 + 9, 63 + 4);
        EXPECT_GT(halo.r, halo.g + 10);
        EXPECT_GT(halo.r, halo.b + 10);
        // The disc is visible around x 290..515 on the major axis, and dark well outside it.
        const auto lum = [](Rgb c) { return c.r + c.g + c.b; };
        EXPECT_GT(lum(at(330, 108)), 30);
        EXPECT_GT(lum(at(470, 110)), 30);
    }
}

TEST_P(SkyAsStored, PedestalTapersFromFiveToTwentyFivePixels) {
    const auto widthOf = [](int y) {
        int w = 0;
        for (int x = 374; x <= 425; ++x)
            w += at(x, y) == kDishGrey;
        return w;
    };
    EXPECT_EQ(widthOf(688), 5);
    EXPECT_EQ(widthOf(718), 25);
    for (int y = 689; y <= 718; ++y)
        EXPECT_GE(widthOf(y), widthOf(y - 1)) << y;
}

TEST_P(SkyAsStored, RowsBetweenFieldAndDishAreEmpty) {
    int other = 0;
    for (int y = 221; y <= 650; ++y)
        for (int x = 0; x < 800; ++x)
            other += !(at(x, y) == kSkyBlack);
    EXPECT_EQ(other, 0);
}

TEST_P(SkyAsStored, StarFieldHasAboutThreeHundredStarsIntoTheCorners) {
    // Count local brightness maxima clearly above the sky, away from the galaxy.
    int stars = 0;
    int corners[4] = {0, 0, 0, 0};
    const auto lum = [](Rgb c) { return c.r + c.g + c.b; };
    for (int y = 1; y < 220; ++y)
        for (int x = 1; x < 799; ++x) {
            if (x > 270 && x < 540 && y > 40 && y < 180)
                continue;
            const int l = lum(at(x, y));
            if (l < 60 || at(x, y) == kEllipseGrey)
                continue;
            bool peak = true;
            for (int dy = -1; dy <= 1 && peak; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && lum(at(x + dx, y + dy)) > l)
                        peak = false;
            if (!peak)
                continue;
            ++stars;
            if (x < 60 && y < 50)
                ++corners[0];
            if (x > 740 && y < 50)
                ++corners[1];
            if (x < 60 && y > 170)
                ++corners[2];
            if (x > 740 && y > 170)
                ++corners[3];
        }
    EXPECT_GT(stars, 220);
    EXPECT_LT(stars, 420);
    for (int c : corners)
        EXPECT_GE(c, 1);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SkyAtEveryScale,
                         testing::Values(Scaled{"sky.bmp", 1}, Scaled{"sky@2x.png", 2}),
                         [](const auto& info) { return testName(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Pictures, SkyAsStored, testing::Values(Scaled{"sky.bmp", 1}),
                         [](const auto& info) { return testName(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Spectrum axis

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};
const Rgb kRestGrey{192, 192, 192};
const Rgb kRestLabel{129, 129, 129};

// The lines for 1419, 1420 and 1421 MHz.
const int kFrequencyColumns[] = {geometry::spectrum::Column1419MHz,
                                 geometry::spectrum::Column1420MHz,
                                 geometry::spectrum::Column1421MHz};

// The trace draws channel i at column i + ChannelToColumn, and a line of frequency f lands in
// channel round(f / 0.0142 MHz) - 99896 (ties to even). The axis lines must stand there.
struct TraceCase {
    const char* name;
    double mhz;
    int column;   // where the trace puts it
    int geometry; // where the picture and the drawing code believe it is
};

class FrequencyColumn : public testing::TestWithParam<TraceCase> {};

TEST_P(FrequencyColumn, IsWhereTheTracePutsTheFrequency) {
    const TraceCase& c = GetParam();
    const int channel = static_cast<int>(std::nearbyint(c.mhz / 0.0142L)) - 99896;
    EXPECT_EQ(channel + geometry::spectrum::ChannelToColumn, c.column);
    EXPECT_EQ(c.geometry, c.column);
    // The model agrees: a source whose line arrives at f peaks in that channel. Its rotation
    // velocity is the line-of-sight velocity over sin 70 degrees.
    const double velocityKms = (c.mhz / 1420.4 - 1.0) * 300000.0 / 0.94;
    model::RandomGenerator noise;
    EXPECT_EQ(model::GenerateSpectrum(model::StartGalaxy(), velocityKms, noise).PeakChannel,
              channel);
}

INSTANTIATE_TEST_SUITE_P(
    SpectrumAxis, FrequencyColumn,
    testing::Values(TraceCase{"MHz1419", 1419.0, 24, geometry::spectrum::Column1419MHz},
                    TraceCase{"MHz1420", 1420.0, 94, geometry::spectrum::Column1420MHz},
                    TraceCase{"MHz1421", 1421.0, 164, geometry::spectrum::Column1421MHz}),
    [](const testing::TestParamInfo<TraceCase>& info) { return std::string(info.param.name); });

TEST(SpectrumAxisRestLine, IsWhereTheTracePutsASourceAtRest) {
    model::RandomGenerator noise;
    EXPECT_EQ(model::GenerateSpectrum(model::StartGalaxy(), 0.0, noise).PeakChannel +
                  geometry::spectrum::ChannelToColumn,
              geometry::spectrum::RestColumn);
    EXPECT_EQ(geometry::spectrum::RestColumn, 122);
}

class SpectrumAxis : public testing::TestWithParam<Scaled> {
protected:
    void SetUp() override {
        ASSERT_TRUE(axis.valid());
        ASSERT_EQ(axis.width(), 210 * s.scale);
        ASSERT_EQ(axis.height(), 130 * s.scale);
    }
    const Scaled s = GetParam();
    const Picture axis{GetParam().name};

    // Whether column x of this picture belongs to one of the black frequency lines.
    bool onFrequencyLine(int x) const {
        for (int c : kFrequencyColumns)
            if (x >= s.first(c) && x <= s.last(c))
                return true;
        return false;
    }
};

TEST_P(SpectrumAxis, AxisRowsAreBlackAcrossTheWholeWidth) {
    for (int x = 0; x < axis.width(); ++x) {
        for (int y = s.first(89); y <= s.last(90); ++y)
            EXPECT_EQ(axis.at(x, y), kBlack) << x << "," << y;
        EXPECT_EQ(axis.at(x, s.first(89) - 1) == kBlack, onFrequencyLine(x)) << x;
    }
}

TEST_P(SpectrumAxis, FrequencyLinesStandWhereTheTracePutsThem) {
    for (int c : kFrequencyColumns) {
        for (int x = s.first(c); x <= s.last(c); ++x) {
            for (int y = 0; y <= s.last(94); ++y)
                EXPECT_EQ(axis.at(x, y), kBlack) << x << "," << y;
            EXPECT_EQ(axis.at(x, s.first(95)), kWhite) << x;
        }
        EXPECT_EQ(axis.at(s.first(c) - 1, s.first(50)), kWhite) << c;
        EXPECT_EQ(axis.at(s.last(c) + 1, s.first(50)), kWhite) << c;
    }
    const int rest = geometry::spectrum::RestColumn;
    for (int x = s.first(rest); x <= s.last(rest); ++x) {
        EXPECT_EQ(axis.at(x, 0), kWhite);
        for (int y = s.first(1); y <= s.last(114); ++y)
            if (y < s.first(89) || y > s.last(90)) {
                EXPECT_EQ(axis.at(x, y), kRestGrey) << x << "," << y;
            }
        EXPECT_EQ(axis.at(x, s.first(115)), kWhite);
    }
}

TEST_P(SpectrumAxis, LabelsKeepToTheirRows) {
    std::set<int> blackRows, greyRows;
    const int rest = geometry::spectrum::RestColumn;
    for (int y = s.first(91); y < axis.height(); ++y)
        for (int x = 0; x < axis.width(); ++x) {
            const Rgb c = axis.at(x, y);
            if (x >= s.first(rest) && x <= s.last(rest) && y <= s.last(114))
                continue;
            if (onFrequencyLine(x) && y <= s.last(94))
                continue;
            if (c == kBlack)
                blackRows.insert(y);
            else if (c == kRestLabel)
                greyRows.insert(y);
            else
                EXPECT_EQ(c, kWhite) << x << "," << y;
        }
    ASSERT_FALSE(blackRows.empty());
    EXPECT_EQ(*blackRows.begin(), s.first(100));
    EXPECT_EQ(*blackRows.rbegin(), s.last(111));
    ASSERT_FALSE(greyRows.empty());
    EXPECT_EQ(*greyRows.begin(), s.first(119));
    EXPECT_LE(*greyRows.rbegin(), s.last(129)) << "only the comma may reach below row 128";
}

// Columns that carry ink of the given colour in the given rows, as runs of neighbouring columns
// no further apart than `gap`.
std::vector<std::pair<int, int>> inkRuns(const Picture& pic, const Rgb& ink, int top, int bottom,
                                         int gap) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < pic.width(); ++x) {
        bool inked = false;
        for (int y = top; y <= bottom && !inked; ++y)
            inked = pic.at(x, y) == ink;
        if (!inked)
            continue;
        if (!runs.empty() && x - runs.back().second <= gap + 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

TEST_P(SpectrumAxis, FrequencyLabelsStandWholeUnderTheirLines) {
    const auto labels = inkRuns(axis, kBlack, s.first(100), s.last(111), 4 * s.scale);
    ASSERT_EQ(labels.size(), 3u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto [left, right] = labels[i];
        const double lineMiddle =
            (s.first(kFrequencyColumns[i]) + s.last(kFrequencyColumns[i])) / 2.0;
        EXPECT_NEAR((left + right) / 2.0, lineMiddle, 1.0) << kFrequencyColumns[i];
        EXPECT_GT(left, 0) << "cut off at the left edge";
        EXPECT_LT(right, axis.width() - 1) << "cut off at the right edge";
    }
}

TEST_P(SpectrumAxis, RestFrequencyLabelIsOneWordUnderItsLine) {
    // "1420,406" without a space: no gap inside the label is wider than between its glyphs.
    const auto label = inkRuns(axis, kRestLabel, s.first(119), s.last(129), 2 * s.scale);
    ASSERT_EQ(label.size(), 1u);
    const auto [left, right] = label[0];
    const int rest = geometry::spectrum::RestColumn;
    EXPECT_NEAR((left + right) / 2.0, (s.first(rest) + s.last(rest)) / 2.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SpectrumAxis,
                         testing::Values(Scaled{"frequency_axis.bmp", 1},
                                         Scaled{"frequency_axis@2x.png", 2}),
                         [](const testing::TestParamInfo<Scaled>& info) {
                             return testName(info.param.name);
                         });

// ---------------------------------------------------------------------------------------------
// Info page and credit strip

class InfoPageLayout : public testing::TestWithParam<Scaled> {};

TEST_P(InfoPageLayout, OnThePinkishWhitePage) {
    const Scaled s = GetParam();
    const QImage page(asset(s.name));
    const int w = 930 * s.scale, h = 574 * s.scale;
    ASSERT_EQ(page.size(), QSize(w, h));
    const auto near = [](QRgb p, int r, int g, int b, int tol) {
        return std::abs(qRed(p) - r) <= tol && std::abs(qGreen(p) - g) <= tol &&
               std::abs(qBlue(p) - b) <= tol;
    };
    for (QPoint c : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
        EXPECT_TRUE(near(page.pixel(c), 255, 250, 254, 2)) << c.x() << "," << c.y();
    // Heading ink: strongly blue pixels only on rows 21..37, reaching both.
    int top = h, bottom = -1;
    for (int y = 0; y < s.first(55); ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = page.pixel(x, y);
            if (qBlue(p) > 150 && qRed(p) < 120 && qGreen(p) < 120) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    EXPECT_EQ(top, s.first(21));
    EXPECT_EQ(bottom, s.last(37));
    // The rule on row 55 is clearly darker than the rows above it.
    int ruleDarker = 0;
    for (int x = 20; x < 900; x += 10)
        for (int y = s.first(55); y <= s.last(55); ++y)
            ruleDarker +=
                qGray(page.pixel(s.first(x), y)) + 40 < qGray(page.pixel(s.first(x), s.first(50)));
    EXPECT_EQ(ruleDarker, 88 * s.scale);
    // Nothing is printed in the gutter between the columns or outside them.
    for (int y = 60; y < 574; y += 3) {
        for (int x : {0, 8, 450, 462, 474, 915, 929})
            EXPECT_TRUE(near(page.pixel(s.first(x), s.first(y)), 255, 250, 254, 12))
                << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, InfoPageLayout,
                         testing::Values(Scaled{"info.jpg", 1}, Scaled{"info@2x.png", 2}),
                         [](const testing::TestParamInfo<Scaled>& info) {
                             return testName(info.param.name);
                         });

class Credit : public testing::TestWithParam<Scaled> {};

TEST_P(Credit, WhitePixelWritingOnTheGroupBoxGrey) {
    const Scaled s = GetParam();
    const Picture credit(s.name);
    ASSERT_TRUE(credit.valid());
    ASSERT_EQ(credit.width(), 150 * s.scale);
    ASSERT_EQ(credit.height(), 23 * s.scale);
    int white = 0, firstCol = credit.width(), lastCol = -1;
    for (int y = 0; y < credit.height(); ++y)
        for (int x = 0; x < credit.width(); ++x) {
            const Rgb c = credit.at(x, y);
            if (c == kWhite) {
                ++white;
                firstCol = std::min(firstCol, x);
                lastCol = std::max(lastCol, x);
            } else {
                EXPECT_EQ(c, (Rgb{88, 88, 88})) << x << "," << y;
            }
        }
    EXPECT_GT(white, 150 * s.scale * s.scale);
    EXPECT_GE(firstCol, s.first(1));
    EXPECT_LE(lastCol, s.last(148));
}

INSTANTIATE_TEST_SUITE_P(Pictures, Credit,
                         testing::Values(Scaled{"credit.bmp", 1}, Scaled{"credit@2x.png", 2}),
                         [](const testing::TestParamInfo<Scaled>& info) {
                             return testName(info.param.name);
                         });

// ---------------------------------------------------------------------------------------------
// The generator remakes the committed files.

// Under CTest the generator runs once, before these tests, into the folder the environment
// names; run on their own, they run it into a folder of their own.
class Regenerated : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const QString made = qEnvironmentVariable("ROTATIONSKURVE_REGENERATED_PICTURES");
        if (!made.isEmpty()) {
            dir = std::make_unique<QDir>(made);
            finished = dir->exists();
            return;
        }
        temporary = std::make_unique<QTemporaryDir>();
        dir = std::make_unique<QDir>(temporary->path());
        QProcess gen;
        gen.start(QStringLiteral(MAKE_PICTURES), {dir->path()});
        finished = gen.waitForFinished(120000) && gen.exitStatus() == QProcess::NormalExit &&
                   gen.exitCode() == 0;
    }
    static void TearDownTestSuite() {
        dir.reset();
        temporary.reset();
    }
    static std::unique_ptr<QTemporaryDir> temporary;
    static std::unique_ptr<QDir> dir;
    static bool finished;
};
std::unique_ptr<QTemporaryDir> Regenerated::temporary;
std::unique_ptr<QDir> Regenerated::dir;
bool Regenerated::finished = false;

class RegeneratedFile : public Regenerated, public testing::WithParamInterface<const char*> {};

TEST_P(RegeneratedFile, IsByteIdenticalToTheCommittedOne) {
    ASSERT_TRUE(finished) << "make_pictures failed";
    const QByteArray made = readFile(dir->filePath(QLatin1String(GetParam())));
    const QByteArray committed = readFile(asset(GetParam()));
    ASSERT_FALSE(made.isEmpty());
    EXPECT_TRUE(made == committed) << GetParam() << " differs from the generator's output";
}

const auto fileTestName = [](const testing::TestParamInfo<const char*>& info) {
    return testName(info.param);
};

INSTANTIATE_TEST_SUITE_P(Bitmaps, RegeneratedFile,
                         testing::Values("sky.bmp", "frequency_axis.bmp", "credit.bmp"),
                         fileTestName);

// The bytes of a JPEG or PNG also depend on the encoder's library version, which a system update
// may change; what must not change is the picture. PNG is lossless, so its pixels match exactly;
// a JPEG encoder may round its coefficients a little differently.
struct EncodedCase {
    const char* name;
    int tolerance;
};

class RegeneratedPicture : public Regenerated, public testing::WithParamInterface<EncodedCase> {};

TEST_P(RegeneratedPicture, ShowsTheSamePixelsAsTheCommittedOne) {
    ASSERT_TRUE(finished) << "make_pictures failed";
    const QImage made =
        QImage(dir->filePath(QLatin1String(GetParam().name))).convertToFormat(QImage::Format_RGB32);
    const QImage committed = QImage(asset(GetParam().name)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(made.isNull());
    ASSERT_EQ(made.size(), committed.size());
    int worst = 0;
    for (int y = 0; y < made.height(); ++y)
        for (int x = 0; x < made.width(); ++x) {
            const QRgb a = made.pixel(x, y);
            const QRgb b = committed.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, GetParam().tolerance) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Encoded, RegeneratedPicture,
    testing::Values(EncodedCase{"info.jpg", 6}, EncodedCase{"icon.png", 0},
                    EncodedCase{"icon-256.png", 0}, EncodedCase{"sky.png", 0},
                    EncodedCase{"frequency_axis.png", 0}, EncodedCase{"credit.png", 0},
                    EncodedCase{"sky@2x.png", 0}, EncodedCase{"frequency_axis@2x.png", 0},
                    EncodedCase{"credit@2x.png", 0}, EncodedCase{"info@2x.png", 0}),
    [](const testing::TestParamInfo<EncodedCase>& info) { return testName(info.param.name); });

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
