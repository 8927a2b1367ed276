/*
 * Gives the picture tools their shared base: repeatable random numbers, a canvas that sums light
 * in floating point, pixel and line drawing, image writers and font loading. Light is gathered on
 * the canvas through splat and add, and becomes 8-bit colour only in toImage, which draws its
 * dither from the caller's generator. The drawing functions all end in setPixel, so shapes may
 * overlap the image edge. Scaled drawing maps 1x coordinates to blocks or thick strokes of finer
 * pixels.
 */
#include "kit.h"

#include <QFile>
#include <QFontDatabase>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kit {

// Scrambles the seed with a splitmix64 step so that neighbouring seeds start far apart. The final
// | 1 keeps the state from being zero, a value the xorshift in next() could never leave.
Rng::Rng(std::uint64_t seed) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state_ = (z ^ (z >> 31)) | 1u;
}

// xorshift64*: the state itself stays linear, so the result is the upper half of a product, whose
// bits are better mixed than the lower ones.
std::uint32_t Rng::next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

// Dividing by 2^32 includes 0 but never reaches 1.
double Rng::uniform() {
    return next() / 4294967296.0;
}

// Both ends are included: range(3, 5) takes next() % 3 and adds 3. hi must not be below lo; hi ==
// lo - 1 would divide by zero.
int Rng::range(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1));
}

// Twelve uniform draws have mean 6 and variance 12 * 1/12 = 1, so this approximates a standard
// normal value, bounded to -6..6.
double Rng::gauss() {
    double s = 0;
    for (int i = 0; i < 12; ++i)
        s += uniform();
    return s - 6.0;
}

LightCanvas::LightCanvas(int width, int height)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width) * height) {}

void LightCanvas::add(int x, int y, const Rgb& c, double amount) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return;
    Rgb& p = at(x, y);
    p.r += c.r * amount;
    p.g += c.g * amount;
    p.b += c.b * amount;
}

void LightCanvas::splat(double cx, double cy, double sx, double sy, const Rgb& colour, double peak,
                        int maxRow) {
    // exp(-k) < 0.001 / peak  <=>  k > ln(1000 peak)
    const double reach = std::sqrt(2.0 * std::log(std::max(1000.0 * peak, 2.0)));
    const int x0 = static_cast<int>(std::floor(cx - reach * sx));
    const int x1 = static_cast<int>(std::ceil(cx + reach * sx));
    const int y0 = static_cast<int>(std::floor(cy - reach * sy));
    const int y1 = std::min(static_cast<int>(std::ceil(cy + reach * sy)), maxRow);
    for (int y = y0; y <= y1; ++y) {
        const double dy = (y - cy) / sy;
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x - cx) / sx;
            add(x, y, colour, peak * std::exp(-0.5 * (dx * dx + dy * dy)));
        }
    }
}

// Light lifts each channel from the background towards 255 without passing it. Over black, light 1
// gives 161.2, which the dither turns into 161 or, about one time in five, 162, hiding bands in
// smooth gradients. Three draws per pixel in row order make the result depend on the generator's
// state. img must be at least as large as the canvas.
void LightCanvas::toImage(QImage& img, const QColor& background, Rng& dither) const {
    const double bg[3] = {double(background.red()), double(background.green()),
                          double(background.blue())};
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            const Rgb& p = px_[static_cast<std::size_t>(y) * w_ + x];
            const double light[3] = {p.r, p.g, p.b};
            int out[3];
            for (int c = 0; c < 3; ++c) {
                const double v = bg[c] + (255.0 - bg[c]) * (1.0 - std::exp(-light[c]));
                out[c] = std::clamp(static_cast<int>(std::floor(v + dither.uniform())), 0, 255);
            }
            img.setPixelColor(x, y, QColor(out[0], out[1], out[2]));
        }
    }
}

void setPixel(QImage& img, int x, int y, const QColor& c) {
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
        img.setPixelColor(x, y, c);
}

// Bresenham's line with both end points painted; dy is kept negative so one error term serves all
// directions. From (0,0) to (3,1) it paints (0,0), (1,0), (2,1), (3,1).
void line(QImage& img, int x0, int y0, int x1, int y1, const QColor& c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        setPixel(img, x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        // Taken once, before either step, so both tests see the same error and a diagonal move can
        // pass both.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void setBlock(QImage& img, const Scale& scale, int x, int y, const QColor& c) {
    for (int py = scale.first(y); py <= scale.last(y); ++py)
        for (int px = scale.first(x); px <= scale.last(x); ++px)
            setPixel(img, px, py, c);
}

// Paints pixels whose distance to the segment is at most halfWidth. Clamping t gives round ends,
// and a zero-length segment becomes a disc. With halfWidth 1.5, a horizontal stroke at y = 10
// covers rows 9 to 11.
void stroke(QImage& img, QPointF from, QPointF to, double halfWidth, const QColor& c) {
    const QPointF d = to - from;
    const double length2 = QPointF::dotProduct(d, d);
    const int x0 = static_cast<int>(std::floor(std::min(from.x(), to.x()) - halfWidth));
    const int x1 = static_cast<int>(std::ceil(std::max(from.x(), to.x()) + halfWidth));
    const int y0 = static_cast<int>(std::floor(std::min(from.y(), to.y()) - halfWidth));
    const int y1 = static_cast<int>(std::ceil(std::max(from.y(), to.y()) + halfWidth));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const QPointF p(x, y);
            const double t = length2 > 0
                                 ? std::clamp(QPointF::dotProduct(p - from, d) / length2, 0.0, 1.0)
                                 : 0.0;
            const QPointF nearest = from + d * t;
            const QPointF off = p - nearest;
            if (QPointF::dotProduct(off, off) <= halfWidth * halfWidth)
                setPixel(img, x, y, c);
        }
}

void line(QImage& img, const Scale& scale, QPoint from, QPoint to, const QColor& c) {
    if (scale.factor == 1) {
        line(img, from.x(), from.y(), to.x(), to.y(), c);
        return;
    }
    stroke(img, QPointF(scale.out(from.x()), scale.out(from.y())),
           QPointF(scale.out(to.x()), scale.out(to.y())), scale.factor / 2.0, c);
}

// Low byte first, as BMP requires, whatever the byte order of the machine.
static void put16(QByteArray& b, int v) {
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

static void put32(QByteArray& b, quint32 v) {
    put16(b, int(v & 0xffff));
    put16(b, int(v >> 16));
}

bool writeBmp24(const QImage& img, const QString& path) {
    const int w = img.width(), h = img.height();
    // BMP rows are padded to multiples of four bytes: 5 pixels take 15 bytes, stored as 16.
    const int stride = (w * 3 + 3) & ~3;
    const quint32 dataSize = quint32(stride) * quint32(h);
    QByteArray b;
    b.reserve(int(54 + dataSize));
    b.append("BM");
    put32(b, 54 + dataSize);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, quint32(w));
    put32(b, quint32(h));
    put16(b, 1);
    put16(b, 24);
    put32(b, 0); // BI_RGB
    put32(b, dataSize);
    put32(b, 3780); // 96 dpi
    put32(b, 3780);
    put32(b, 0);
    put32(b, 0);
    // A positive height in the header means the bottom row comes first.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = img.pixel(x, y);
            b.append(char(qBlue(p)));
            b.append(char(qGreen(p)));
            b.append(char(qRed(p)));
        }
        for (int pad = w * 3; pad < stride; ++pad)
            b.append('\0');
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

bool writePng24(const QImage& img, const QString& path) {
    QImageWriter writer(path, "png");
    // Qt takes the level on a scale of 0..100, not zlib's 0..9: 100 is zlib's best.
    writer.setCompression(100);
    return writer.write(img.convertToFormat(QImage::Format_RGB888));
}

// Stops at the first font that fails to load. Callers need the result, since Qt would otherwise
// quietly substitute another font and change the measured text.
bool loadFonts() {
    static const char* const files[] = {
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
    };
    for (const char* f : files)
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(f)) < 0)
            return false;
    return true;
}

// Rises from 0 at e0 to 1 at e1, flat at both ends; e0 and e1 must differ. Halfway between them it
// gives 0.25 * 2 = 0.5.
double smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

} // namespace kit
