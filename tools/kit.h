// Small shared helpers for the picture generator: a reproducible random source, a linear-light
// canvas that is tone-mapped and dithered into 8-bit colour, pixel-exact primitives and a
// 24-bit BMP writer whose bytes depend on nothing but the pixels.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <vector>

namespace kit {

// xorshift64* seeded through splitmix64: the same sequence on every compiler and library.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint32_t next();
    double uniform();          // [0, 1)
    int range(int lo, int hi); // lo..hi inclusive
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double gauss(); // approximately normal, mean 0, sd 1 (Irwin-Hall sum of 12 uniforms)

private:
    std::uint64_t state_;
};

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Linear light per channel; toImage() compresses it softly so that bright cores saturate
// gracefully and faint light keeps its gradations.
class LightCanvas {
public:
    LightCanvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }
    void add(int x, int y, const Rgb& c, double amount);
    Rgb& at(int x, int y) { return px_[static_cast<std::size_t>(y) * w_ + x]; }
    // Adds a round or elliptical gaussian spot; the kernel is cut where it falls below 1/1000.
    void splat(double cx, double cy, double sx, double sy, const Rgb& colour, double peak,
               int maxRow);
    // Writes the light over a background into rows 0..height-1 of img; floor(v + u) dithering
    // breaks up banding while leaving pixels without light at exactly the background.
    void toImage(QImage& img, const QColor& background, Rng& dither) const;

private:
    int w_, h_;
    std::vector<Rgb> px_;
};

// How many times finer than the 1x picture one is drawn. The 1x pixel (x, y) becomes the block
// of factor x factor pixels from (factor x, factor y). Positions are pixel centres: integer x is
// the centre of 1x pixel x, and it lands on the centre of its block.
struct Scale {
    int factor = 1;
    // Position in the finer picture of a 1x position, and back.
    double out(double x) const { return x * factor + (factor - 1) / 2.0; }
    double in(int pixel) const { return (pixel - (factor - 1) / 2.0) / factor; }
    // First and last pixel of the block of 1x pixel x.
    int first(int x) const { return x * factor; }
    int last(int x) const { return x * factor + factor - 1; }
};

void setPixel(QImage& img, int x, int y, const QColor& c);
// Colours the whole block of the 1x pixel (x, y).
void setBlock(QImage& img, const Scale& scale, int x, int y, const QColor& c);
// One-pixel line including both end points (Bresenham), no antialiasing.
void line(QImage& img, int x0, int y0, int x1, int y1, const QColor& c);
// Colours, without antialiasing, every pixel whose centre lies within halfWidth of the segment
// (round ends); positions in the picture's own pixels.
void stroke(QImage& img, QPointF from, QPointF to, double halfWidth, const QColor& c);
// The line between two 1x pixels: Bresenham at 1x, a stroke as wide as a block when finer, so
// that it covers the blocks of both end pixels and nothing beyond them.
void line(QImage& img, const Scale& scale, QPoint from, QPoint to, const QColor& c);

// Uncompressed 24-bit BMP (BI_RGB, bottom-up, 96 dpi).
bool writeBmp24(const QImage& img, const QString& path);
// 24-bit PNG without time stamps or text chunks.
bool writePng24(const QImage& img, const QString& path);

// Loads the open fonts the pictures are set in from their installed files, so that no
// substitute is picked silently; returns false if one is missing.
bool loadFonts();

double smoothstep(double e0, double e1, double x);

} // namespace kit
