// Reads the committed pictures byte by byte: the window embeds these files, and the beam and
// spectrum drawings land on coordinates inside them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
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
    int size;
};

class IconFormat : public testing::TestWithParam<PngCase> {};

TEST_P(IconFormat, IsOpaque24BitRgbPng) {
    const QByteArray png = readFile(asset(GetParam().name));
    ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    // IHDR: width, height, bit depth 8, colour type 2 (RGB, no alpha channel).
    ASSERT_EQ(png.mid(12, 4), QByteArray("IHDR"));
    const auto be32 = [&png](int at) {
        return (std::uint32_t(std::uint8_t(png[at])) << 24) |
               (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint8_t(png[at + 3]);
    };
    EXPECT_EQ(be32(16), std::uint32_t(GetParam().size));
    EXPECT_EQ(be32(20), std::uint32_t(GetParam().size));
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);
    EXPECT_FALSE(png.contains("tRNS"));
}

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
                         testing::Values(PngCase{"icon.png", 32}, PngCase{"icon-256.png", 256}),
                         [](const testing::TestParamInfo<PngCase>& info) {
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

// ---------------------------------------------------------------------------------------------
// Sky

const Rgb kSkyBlack{1, 1, 1};
const Rgb kRimRed{252, 0, 0};
const Rgb kDishGrey{189, 189, 189};
const Rgb kGround{61, 125, 125};
const Rgb kEllipseGrey{162, 162, 162};

class Sky : public testing::Test {
protected:
    static void SetUpTestSuite() { sky = new Bmp("sky.bmp"); }
    static void TearDownTestSuite() { delete sky; }
    void SetUp() override { ASSERT_TRUE(sky->valid); }
    static Bmp* sky;
};
Bmp* Sky::sky = nullptr;

TEST_F(Sky, RedLinesRunFromTheFocusToTheInnerRimPoints) {
    for (QPoint p : {QPoint(395, 655), QPoint(378, 665), QPoint(403, 654), QPoint(420, 665)})
        EXPECT_EQ(sky->at(p.x(), p.y()), kRimRed) << p.x() << "," << p.y();
    // Both lines are unbroken: every row between their ends carries red on each side.
    for (int y = 656; y <= 664; ++y) {
        int left = 0, right = 0;
        for (int x = 374; x <= 425; ++x)
            if (sky->at(x, y) == kRimRed)
                (x < 400 ? left : right)++;
        EXPECT_GE(left, 1) << "row " << y;
        EXPECT_GE(right, 1) << "row " << y;
    }
    // Red appears nowhere else in the picture.
    int stray = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 800; ++x)
            if (sky->at(x, y) == kRimRed && !(y >= 654 && y <= 665 && x >= 378 && x <= 420))
                ++stray;
    EXPECT_EQ(stray, 0);
}

TEST_F(Sky, DishStaysInsideItsBoxInFlatGrey) {
    int minX = 800, maxX = -1, minY = 720, maxY = -1;
    for (int y = 221; y < 719; ++y)
        for (int x = 0; x < 800; ++x) {
            const Rgb c = sky->at(x, y);
            if (c == kSkyBlack || c == kRimRed)
                continue;
            EXPECT_EQ(c, kDishGrey) << x << "," << y;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    EXPECT_EQ(minX, 374);
    EXPECT_EQ(maxX, 425);
    EXPECT_EQ(minY, 651);
    EXPECT_EQ(maxY, 718);
    // Outer edge of the reflector on rows 661..665, its lowest row 687, the rim tips on 660.
    for (int y = 661; y <= 665; ++y) {
        EXPECT_EQ(sky->at(374, y), kDishGrey) << y;
        EXPECT_EQ(sky->at(425, y), kDishGrey) << y;
    }
    EXPECT_EQ(sky->at(399, 687), kDishGrey);
    EXPECT_EQ(sky->at(399, 688), kDishGrey) << "pedestal joins the reflector";
}

TEST_F(Sky, PedestalTapersFromFiveToTwentyFivePixels) {
    const auto widthOf = [](int y) {
        int w = 0;
        for (int x = 374; x <= 425; ++x)
            w += sky->at(x, y) == kDishGrey;
        return w;
    };
    EXPECT_EQ(widthOf(688), 5);
    EXPECT_EQ(widthOf(718), 25);
    for (int y = 689; y <= 718; ++y)
        EXPECT_GE(widthOf(y), widthOf(y - 1)) << y;
}

TEST_F(Sky, GroundLineIsTealOnRow719Only) {
    for (int x = 0; x < 800; ++x)
        EXPECT_EQ(sky->at(x, 719), (x >= 366 && x <= 434) ? kGround : kSkyBlack) << x;
}

TEST_F(Sky, RowsBetweenFieldAndDishAreEmpty) {
    int other = 0;
    for (int y = 221; y <= 650; ++y)
        for (int x = 0; x < 800; ++x)
            other += !(sky->at(x, y) == kSkyBlack);
    EXPECT_EQ(other, 0);
}

TEST_F(Sky, DashedEllipseFillsItsBoundingBoxAndFollowsTheCurve) {
    int minX = 800, maxX = -1, minY = 720, maxY = -1, count = 0;
    for (int y = 0; y <= 220; ++y)
        for (int x = 0; x < 800; ++x) {
            if (!(sky->at(x, y) == kEllipseGrey))
                continue;
            ++count;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            // Within a pixel of the ideal ellipse around (400.5, 104.5).
            const double u = (x - 400.5) / 368.5, v = (y - 104.5) / 104.5;
            const double radial = std::sqrt(u * u + v * v);
            EXPECT_NEAR(radial, 1.0, 0.012) << x << "," << y;
        }
    EXPECT_EQ(minX, 32);
    EXPECT_EQ(maxX, 769);
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxY, 209);
    // Dashed, not solid: the ring is about 1700 pixels round.
    EXPECT_GT(count, 700);
    EXPECT_LT(count, 1400);
}

TEST_F(Sky, GalaxyAndForegroundStarSitWhereTheBeamExpectsThem) {
    const Rgb nucleus = sky->at(398, 105);
    EXPECT_GT(nucleus.r, 230);
    EXPECT_GE(nucleus.r, nucleus.b) << "pale yellow";
    const Rgb star = sky->at(283, 63);
    EXPECT_GT(star.r + star.g + star.b, 600);
    // Its halo is dark red.
    const Rgb halo = sky->at(283 + 9, 63 + 4);
    EXPECT_GT(halo.r, halo.g + 10);
    EXPECT_GT(halo.r, halo.b + 10);
    // The disc is visible around x 290..515 on the major axis, and dark well outside it.
    const auto lum = [](Rgb c) { return c.r + c.g + c.b; };
    EXPECT_GT(lum(sky->at(330, 108)), 30);
    EXPECT_GT(lum(sky->at(470, 110)), 30);
}

TEST_F(Sky, StarFieldHasAboutThreeHundredStarsIntoTheCorners) {
    // Count local brightness maxima clearly above the sky, away from the galaxy.
    int stars = 0;
    int corners[4] = {0, 0, 0, 0};
    const auto lum = [](Rgb c) { return c.r + c.g + c.b; };
    for (int y = 1; y < 220; ++y)
        for (int x = 1; x < 799; ++x) {
            if (x > 270 && x < 540 && y > 40 && y < 180)
                continue;
            const int l = lum(sky->at(x, y));
            if (l < 60 || sky->at(x, y) == kEllipseGrey)
                continue;
            bool peak = true;
            for (int dy = -1; dy <= 1 && peak; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && lum(sky->at(x + dx, y + dy)) > l)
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

// ---------------------------------------------------------------------------------------------
// Spectrum axis

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};
const Rgb kRestGrey{192, 192, 192};
const Rgb kRestLabel{129, 129, 129};

class SpectrumAxis : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(axis.valid); }
    Bmp axis{"frequency_axis.bmp"};
};

TEST_F(SpectrumAxis, AxisRowsAreBlackAcrossTheWholeWidth) {
    for (int x = 0; x < 210; ++x) {
        EXPECT_EQ(axis.at(x, 89), kBlack) << x;
        EXPECT_EQ(axis.at(x, 90), kBlack) << x;
        EXPECT_EQ(axis.at(x, 88) == kBlack, x == 16 || x == 95 || x == 164) << x;
    }
}

TEST_F(SpectrumAxis, FrequencyLinesStandWhereTheTracePutsThem) {
    for (int x : {16, 95, 164}) {
        for (int y = 0; y <= 94; ++y)
            EXPECT_EQ(axis.at(x, y), kBlack) << x << "," << y;
        EXPECT_EQ(axis.at(x, 95), kWhite) << x;
        EXPECT_EQ(axis.at(x - 1, 50), kWhite) << x;
        EXPECT_EQ(axis.at(x + 1, 50), kWhite) << x;
    }
    EXPECT_EQ(axis.at(122, 0), kWhite);
    for (int y = 1; y <= 114; ++y)
        if (y != 89 && y != 90) {
            EXPECT_EQ(axis.at(122, y), kRestGrey) << y;
        }
    EXPECT_EQ(axis.at(122, 115), kWhite);
}

TEST_F(SpectrumAxis, LabelsKeepToTheirRows) {
    std::set<int> blackRows, greyRows;
    for (int y = 91; y < 130; ++y)
        for (int x = 0; x < 210; ++x) {
            const Rgb c = axis.at(x, y);
            if (x == 122 && y <= 114)
                continue;
            if ((x == 16 || x == 95 || x == 164) && y <= 94)
                continue;
            if (c == kBlack)
                blackRows.insert(y);
            else if (c == kRestLabel)
                greyRows.insert(y);
            else
                EXPECT_EQ(c, kWhite) << x << "," << y;
        }
    ASSERT_FALSE(blackRows.empty());
    EXPECT_EQ(*blackRows.begin(), 100);
    EXPECT_EQ(*blackRows.rbegin(), 111);
    ASSERT_FALSE(greyRows.empty());
    EXPECT_EQ(*greyRows.begin(), 119);
    EXPECT_LE(*greyRows.rbegin(), 129) << "only the comma may reach below row 128";
}

// ---------------------------------------------------------------------------------------------
// Info page and credit strip

TEST(InfoPage, LayoutOnThePinkishWhitePage) {
    const QImage page(asset("info.jpg"));
    ASSERT_EQ(page.size(), QSize(930, 574));
    const auto near = [](QRgb p, int r, int g, int b, int tol) {
        return std::abs(qRed(p) - r) <= tol && std::abs(qGreen(p) - g) <= tol &&
               std::abs(qBlue(p) - b) <= tol;
    };
    for (QPoint c : {QPoint(0, 0), QPoint(929, 0), QPoint(0, 573), QPoint(929, 573)})
        EXPECT_TRUE(near(page.pixel(c), 255, 250, 254, 2)) << c.x() << "," << c.y();
    // Heading ink: strongly blue pixels only on rows 21..37, reaching both.
    int top = 574, bottom = -1;
    for (int y = 0; y < 55; ++y)
        for (int x = 0; x < 930; ++x) {
            const QRgb p = page.pixel(x, y);
            if (qBlue(p) > 150 && qRed(p) < 120 && qGreen(p) < 120) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    EXPECT_EQ(top, 21);
    EXPECT_EQ(bottom, 37);
    // The rule on row 55 is clearly darker than the rows next to it.
    int ruleDarker = 0;
    for (int x = 20; x < 900; x += 10)
        ruleDarker += qGray(page.pixel(x, 55)) + 40 < qGray(page.pixel(x, 50));
    EXPECT_EQ(ruleDarker, 88);
    // Nothing is printed in the gutter between the columns or outside them.
    for (int y = 60; y < 574; y += 3) {
        for (int x : {0, 8, 450, 462, 474, 915, 929})
            EXPECT_TRUE(near(page.pixel(x, y), 255, 250, 254, 12)) << x << "," << y;
    }
}

TEST(Credit, WhitePixelWritingOnTheGroupBoxGrey) {
    const Bmp credit("credit.bmp");
    ASSERT_TRUE(credit.valid);
    int white = 0, firstCol = 150, lastCol = -1;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 150; ++x) {
            const Rgb c = credit.at(x, y);
            if (c == kWhite) {
                ++white;
                firstCol = std::min(firstCol, x);
                lastCol = std::max(lastCol, x);
            } else {
                EXPECT_EQ(c, (Rgb{88, 88, 88})) << x << "," << y;
            }
        }
    EXPECT_GT(white, 150);
    EXPECT_GE(firstCol, 1);
    EXPECT_LE(lastCol, 148);
}

// ---------------------------------------------------------------------------------------------
// The generator remakes the committed files.

class Regenerated : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        QProcess gen;
        gen.start(QStringLiteral(MAKE_PICTURES), {dir->path()});
        finished = gen.waitForFinished(120000) && gen.exitStatus() == QProcess::NormalExit &&
                   gen.exitCode() == 0;
    }
    static void TearDownTestSuite() { delete dir; }
    static QTemporaryDir* dir;
    static bool finished;
};
QTemporaryDir* Regenerated::dir = nullptr;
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

INSTANTIATE_TEST_SUITE_P(Encoded, RegeneratedPicture,
                         testing::Values(EncodedCase{"info.jpg", 6}, EncodedCase{"icon.png", 0},
                                         EncodedCase{"icon-256.png", 0}),
                         [](const testing::TestParamInfo<EncodedCase>& info) {
                             return testName(info.param.name);
                         });

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
