// The sky: a star field with NGC3198 seen at 70 degrees inclination, the dashed outline of its
// hydrogen disc, and the radio dish at the bottom whose red rim lines the beam continues.
#include "kit.h"
#include "pictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using kit::Rgb;

constexpr int kWidth = 800;
constexpr int kHeight = 720;
constexpr int kFieldLastRow = 220; // everything below stays plain background
constexpr double kPi = 3.14159265358979323846;

const QColor kBackground(1, 1, 1);
const QColor kEllipseGrey(162, 162, 162);
const QColor kDishGrey(189, 189, 189);
const QColor kGround(61, 125, 125);
const QColor kRimRed(252, 0, 0);

// Galaxy geometry: nucleus, axis ratio of the inclined disc, and where the outer disc is
// centred (the outer disc of the real galaxy is lopsided towards the south-east).
constexpr double kNucX = 398.0, kNucY = 105.0;
constexpr double kAxisRatio = 0.425;
constexpr double kOuterShiftX = 4.5, kOuterShiftY = 9.0;
constexpr double kArmPitch = 0.30; // tan of the pitch angle of the logarithmic arms
constexpr double kArmStart = 18.0; // where the arms leave the bar

struct DiscPoint {
    double r, theta;
};

// Deprojects an image point into the galaxy plane; the centre drifts from the nucleus towards
// the outer-disc centre with radius.
DiscPoint deproject(double x, double y) {
    double cx = kNucX, cy = kNucY, r = 0, th = 0;
    for (int i = 0; i < 3; ++i) {
        const double X = x - cx, Y = (y - cy) / kAxisRatio;
        r = std::hypot(X, Y);
        th = std::atan2(Y, X);
        const double s = kit::smoothstep(10.0, 110.0, r);
        cx = kNucX + kOuterShiftX * s;
        cy = kNucY + kOuterShiftY * s;
    }
    return {r, th};
}

void project(double r, double th, double& x, double& y) {
    const double s = kit::smoothstep(10.0, 110.0, r);
    x = kNucX + kOuterShiftX * s + r * std::cos(th);
    y = kNucY + kOuterShiftY * s + r * std::sin(th) * kAxisRatio;
}

// Smooth value noise on an integer lattice, from a hash of the lattice corners; `period`
// wraps the x lattice so that the noise can run once round the galaxy without a seam.
double lattice(int i, int j, std::uint32_t seed, int period) {
    if (period > 0)
        i = ((i % period) + period) % period;
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(i) * 0x8da6b343u) ^
                      (static_cast<std::uint32_t>(j) * 0xd8163841u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    h *= 0x27d4eb2du;
    h ^= h >> 16;
    return (h & 0xffffffu) / 16777216.0;
}

double valueNoise(double x, double y, std::uint32_t seed, int period = 0) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int i = static_cast<int>(fx), j = static_cast<int>(fy);
    const double u = x - fx, v = y - fy;
    const double su = u * u * u * (u * (u * 6 - 15) + 10);
    const double sv = v * v * v * (v * (v * 6 - 15) + 10);
    const double a = lattice(i, j, seed, period), b = lattice(i + 1, j, seed, period);
    const double c = lattice(i, j + 1, seed, period), d = lattice(i + 1, j + 1, seed, period);
    return (a + (b - a) * su) + ((c + (d - c) * su) - (a + (b - a) * su)) * sv;
}

// Three octaves, 0..1 with mean about 0.5.
double fractal(double x, double y, std::uint32_t seed, int period = 0) {
    double v = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < 3; ++o) {
        v += amp * valueNoise(x, y, seed + 101u * o, period);
        norm += amp;
        x *= 2.0;
        y *= 2.0;
        period *= 2;
        amp *= 0.5;
    }
    return v / norm;
}

// The disc's light in spiral structure, in the galaxy plane: two main arms that leave the
// ends of the bar, brighten and fade along their length and break up outwards, and a
// flocculent web of short arm pieces between and beyond them.
struct ArmLight {
    double arms = 0;  // blue light of the arms
    double dust = 0;  // dimming on the inner edge of the main arms
    double knots = 0; // where star-forming complexes gather
};

constexpr double kBarAngle = 0.55; // in the disc plane

// Phase of the main spiral at radius r; the pitch opens a little outwards and wanders.
double spiralPhase(double r, double theta) {
    const double u = std::log(std::max(r, 1.0) / kArmStart);
    return theta - kBarAngle - u / kArmPitch + 0.55 * u * u - 0.22 * std::sin(1.9 * u + 0.7) -
           0.12 * std::sin(theta + 2.8 * u);
}

ArmLight armLight(double r, double theta) {
    ArmLight a;
    const double X = r * std::cos(theta), Y = r * std::sin(theta);
    const double psi = spiralPhase(r, theta);
    const double outer = kit::smoothstep(45.0, 105.0, r);
    const double window = kit::smoothstep(11.0, 24.0, r) * std::exp(-r / 100.0);

    // Two main arms, each its own ridge; they widen outwards and come and go in segments.
    const double sharp = 16.0 - 9.0 * outer;
    const double ridgeA = std::pow(0.5 + 0.5 * std::cos(psi), sharp);
    const double ridgeB = std::pow(0.5 + 0.5 * std::cos(psi - kPi + 0.25 * outer), sharp);
    const double segA = 0.2 + 1.1 * kit::smoothstep(0.32, 0.68, fractal(X / 24, Y / 24, 13u));
    const double segB = 0.2 + 1.1 * kit::smoothstep(0.32, 0.68, fractal(X / 24, Y / 24, 31u));
    const double main = (ridgeA * segA + 0.85 * ridgeB * segB) * (1.0 - 0.55 * outer);

    // Flocculent pieces: noise stretched along the spiral direction, so that it forms short
    // sheared filaments; only the crests of the noise show.
    const double along = std::log(std::max(r, 1.0) / kArmStart) * 3.2;
    const double across = (psi + kPi) / (2.0 * kPi) * 22.0; // 22 cells once round
    const double n = fractal(across, along, 61u, 22);
    const double floc = std::pow(kit::smoothstep(0.48, 0.80, n), 1.6) *
                        kit::smoothstep(22.0, 55.0, r) * (0.45 + 0.55 * outer);

    a.arms = (main + 0.75 * floc) * window;
    a.dust = std::pow(0.5 + 0.5 * std::cos(psi + 0.42), 18.0) * segA * 0.9 +
             std::pow(0.5 + 0.5 * std::cos(psi - kPi + 0.42), 18.0) * segB * 0.8;
    a.dust *= kit::smoothstep(12.0, 26.0, r) * (1.0 - kit::smoothstep(55.0, 95.0, r));
    a.knots = (main + floc) * kit::smoothstep(14.0, 26.0, r);
    return a;
}

// Light that falls off without an edge: a gentle taper beyond the visible disc.
double outerTaper(double r) {
    return 1.0 - kit::smoothstep(85.0, 135.0, r);
}

void addTo(Rgb& v, const Rgb& c, double a) {
    v.r += c.r * a;
    v.g += c.g * a;
    v.b += c.b * a;
}

void paintGalaxy(kit::LightCanvas& light, kit::Rng& rng) {
    const Rgb nucleus{1.0, 0.97, 0.84};
    const Rgb bulge{1.0, 0.76, 0.42};
    const Rgb cream{1.0, 0.90, 0.70};
    const Rgb bar{1.0, 0.86, 0.62};
    const Rgb armBlue{0.50, 0.66, 1.0};
    const Rgb outerGlow{0.62, 0.70, 1.0};

    for (int y = 20; y <= 200; ++y) {
        for (int x = 240; x <= 570; ++x) {
            const DiscPoint d = deproject(x + 0.0, y + 0.0);
            const double taper = outerTaper(d.r);
            const ArmLight arm = armLight(d.r, d.theta);
            const double dim = 1.0 - 0.5 * arm.dust;

            // The bulge is rounder than the disc: measure it with its own flattening.
            const double bx = x - kNucX, by = (y - kNucY) / 0.62;
            const double rb = std::hypot(bx, by);
            const double nx = x - kNucX, ny = y - kNucY;
            const double rn2 = nx * nx + ny * ny;
            // Bar: an elongated glow in the disc plane.
            const double X = d.r * std::cos(d.theta - kBarAngle);
            const double Y = d.r * std::sin(d.theta - kBarAngle);
            const double barLight = std::exp(-0.5 * (X * X / (15.0 * 15.0) + Y * Y / 16.0));

            // A smooth exponential disc under the arms, patchy in the outer parts.
            const double patch = 0.75 + 0.5 * fractal(d.r * std::cos(d.theta) / 14,
                                                      d.r * std::sin(d.theta) / 14, 71u);
            const double discDiffuse =
                (0.55 * std::exp(-d.r / 23.0) + 0.11 * std::exp(-d.r / 48.0) * patch) * taper;
            Rgb v;
            addTo(v, cream, discDiffuse * dim);
            addTo(v, outerGlow, 0.06 * std::exp(-d.r / 60.0) * taper * patch);
            addTo(v, armBlue, 0.7 * arm.arms * taper * dim);
            addTo(v, bar, 0.32 * barLight * dim);
            addTo(v, bulge, 1.5 * std::exp(-std::pow(rb / 4.2, 0.85)));
            addTo(v, nucleus, 3.0 * std::exp(-rn2 / (2 * 1.3 * 1.3)));
            Rgb& p = light.at(x, y);
            p.r += v.r;
            p.g += v.g;
            p.b += v.b;
        }
    }

    // Knots: young star clusters and HII regions, gathered in complexes where the arm light
    // is strong, so that they follow the arm segments rather than bead one line.
    int complexes = 0;
    while (complexes < 300) {
        const double r = kArmStart * 0.7 + 100.0 * std::pow(rng.uniform(), 0.85);
        const double th = rng.between(-kPi, kPi);
        const double accept = rng.uniform();
        const ArmLight arm = armLight(r, th);
        if (accept > 0.85 * arm.knots)
            continue;
        ++complexes;
        const double fade = std::exp(-(r - kArmStart) / 80.0) * outerTaper(r);
        const int members = 1 + static_cast<int>(4.0 * std::pow(rng.uniform(), 1.5));
        const bool nebula = rng.uniform() < (r < 70.0 ? 0.22 : 0.08);
        const double weight = 0.5 + 1.1 * std::pow(rng.uniform(), 2.5);
        for (int m = 0; m < members; ++m) {
            const double rr = r + 1.6 * rng.gauss();
            const double tt = th + 1.6 * rng.gauss() / std::max(r, 10.0);
            double x, y;
            project(rr, tt, x, y);
            Rgb c;
            if (nebula && m == 0)
                c = {1.0, 0.62, 0.74}; // HII region
            else if (rng.uniform() < 0.85)
                c = {0.55 + 0.15 * rng.uniform(), 0.72 + 0.1 * rng.uniform(), 1.0};
            else
                c = {0.95, 0.95, 1.0};
            const double peak = weight * (0.12 + 0.6 * std::pow(rng.uniform(), 2.5)) * fade;
            const double s = 0.55 + 0.9 * rng.uniform();
            light.splat(x, y, s, s * 0.8, c, peak, kFieldLastRow);
        }
    }
}

void paintStar(kit::LightCanvas& light, double x, double y, double peak, const Rgb& c) {
    const double core = 0.55 + 0.12 * std::log1p(peak);
    light.splat(x, y, core, core, c, peak, kFieldLastRow);
    if (peak > 0.9)
        light.splat(x, y, 2.2 + 0.5 * peak, 2.2 + 0.5 * peak, c, 0.035 * peak, kFieldLastRow);
}

void paintStars(kit::LightCanvas& light, kit::Rng& rng) {
    int placed = 0;
    while (placed < 330) {
        const double x = rng.between(0.0, kWidth - 1.0);
        const double y = rng.between(0.0, kFieldLastRow - 3.0);
        double peak = 0.16 / std::pow(std::max(rng.uniform(), 0.004), 0.85);
        // Few foreground stars over the galaxy itself; keep big glows clear of row 220.
        const DiscPoint d = deproject(x, y);
        if (d.r < 120.0 && rng.uniform() < 0.8)
            continue;
        if (y > kFieldLastRow - 16)
            peak = std::min(peak, 1.0);
        peak = std::min(peak, 7.0);
        const double kind = rng.uniform();
        Rgb c;
        if (kind < 0.50)
            c = {1.0, 0.98, 0.95};
        else if (kind < 0.70)
            c = {1.0, 0.90, 0.74};
        else if (kind < 0.91)
            c = {1.0, 0.78, 0.55};
        else
            c = {0.72, 0.82, 1.0};
        paintStar(light, x, y, peak, c);
        ++placed;
    }
    // The bright foreground star west of the galaxy, with its dark red halo.
    light.splat(283, 63, 9.0, 9.0, Rgb{0.42, 0.05, 0.04}, 0.5, kFieldLastRow);
    light.splat(283, 63, 3.2, 3.2, Rgb{1.0, 0.85, 0.75}, 0.45, kFieldLastRow);
    light.splat(283, 63, 1.3, 1.3, Rgb{1.0, 1.0, 1.0}, 9.0, kFieldLastRow);
    for (int k = 0; k < 4; ++k) {
        const int dx = (k == 0) - (k == 1), dy = (k == 2) - (k == 3);
        for (int t = 2; t < 22; ++t)
            light.add(283 + dx * t, 63 + dy * t, Rgb{1.0, 0.9, 0.85}, 0.55 * std::exp(-t / 6.0));
    }
}

// Pixels of the one-pixel ellipse, in order around it, with corner pixels removed so the
// curve stays one pixel thin.
std::vector<QPoint> ellipsePixels() {
    const double cx = 400.5, cy = 104.5, a = 368.5, b = 104.5;
    std::vector<QPoint> pts;
    const int steps = 40000;
    for (int i = 0; i < steps; ++i) {
        const double t = 2.0 * kPi * i / steps;
        const QPoint p(static_cast<int>(std::floor(cx + a * std::cos(t) + 0.5)),
                       static_cast<int>(std::floor(cy + b * std::sin(t) + 0.5)));
        if (pts.empty() || pts.back() != p)
            pts.push_back(p);
    }
    while (pts.size() > 1 && pts.back() == pts.front())
        pts.pop_back();
    std::vector<QPoint> thin;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPoint prev = thin.empty() ? pts[n - 1] : thin.back();
        const QPoint next = pts[(i + 1) % n];
        if (std::abs(prev.x() - next.x()) <= 1 && std::abs(prev.y() - next.y()) <= 1)
            continue;
        thin.push_back(pts[i]);
    }
    return thin;
}

// Fills `length` pixels with gaps and dashes that begin and end with a gap.
std::vector<bool> dashRun(int length, kit::Rng& rng) {
    for (;;) {
        std::vector<bool> run;
        int rem = length;
        bool ok = true;
        while (true) {
            if (rem >= 5 && rem <= 11) {
                run.insert(run.end(), rem, false);
                break;
            }
            const int g = rng.range(5, 11);
            const int room = rem - g - 5;
            if (room < 4) {
                ok = false;
                break;
            }
            const int d = rng.range(4, std::min(27, room));
            run.insert(run.end(), g, false);
            run.insert(run.end(), d, true);
            rem -= g + d;
        }
        if (ok)
            return run;
    }
}

void paintEllipse(QImage& img, kit::Rng& rng) {
    const std::vector<QPoint> pts = ellipsePixels();
    const int n = static_cast<int>(pts.size());
    // The four extreme points always lie on a dash, so the outline reaches its full box.
    std::vector<int> anchors;
    auto middleOf = [&](auto pred) {
        std::vector<int> idx;
        for (int i = 0; i < n; ++i)
            if (pred(pts[i]))
                idx.push_back(i);
        // runs may wrap around index 0; pick the member closest to the run's circular middle
        if (idx.back() - idx.front() > n / 2) {
            for (int& i : idx)
                if (i < n / 2)
                    i += n;
            std::sort(idx.begin(), idx.end());
        }
        return idx[idx.size() / 2] % n;
    };
    anchors.push_back(middleOf([](QPoint p) { return p.x() == 769; }));
    anchors.push_back(middleOf([](QPoint p) { return p.y() == 209; }));
    anchors.push_back(middleOf([](QPoint p) { return p.x() == 32; }));
    anchors.push_back(middleOf([](QPoint p) { return p.y() == 0; }));
    std::sort(anchors.begin(), anchors.end());

    std::vector<bool> on(n, false);
    std::vector<int> starts, ends;
    for (int a : anchors) {
        const int before = rng.range(3, 8), after = rng.range(3, 8);
        starts.push_back(a - before);
        ends.push_back(a + after);
        for (int k = a - before; k <= a + after; ++k)
            on[(k + n) % n] = true;
    }
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const int from = ends[i] + 1;
        const int to = starts[(i + 1) % anchors.size()] + (i + 1 == anchors.size() ? n : 0);
        const std::vector<bool> run = dashRun(to - from, rng);
        for (std::size_t k = 0; k < run.size(); ++k)
            on[(from + static_cast<int>(k)) % n] = run[k];
    }
    for (int i = 0; i < n; ++i)
        if (on[i])
            kit::setPixel(img, pts[i].x(), pts[i].y(), kEllipseGrey);
}

// A side view of the dish: focus cabin, two struts, a bowl open upwards and a tapered
// pedestal, all in one flat grey so the picture reads as a symbol rather than a photograph.
void paintDish(QImage& img) {
    auto span = [&img](int y, int x0, int x1, const QColor& c) {
        for (int x = x0; x <= x1; ++x)
            kit::setPixel(img, x, y, c);
    };
    // Focus cabin: a small round disc.
    const double fx = 399.5, fy = 654.0;
    for (int y = 651; y <= 657; ++y)
        for (int x = 396; x <= 403; ++x) {
            const double dx = (x - fx) / 4.0, dy = (y - fy) / 3.5;
            if (dx * dx + dy * dy <= 1.05)
                kit::setPixel(img, x, y, kDishGrey);
        }
    // Struts from the cabin down onto the inside of the bowl.
    kit::line(img, 398, 657, 390, 676, kDishGrey);
    kit::line(img, 401, 657, 409, 676, kDishGrey);
    // Reflector. Rim tips on row 660, straight outer walls on rows 661..665, then the outer
    // surface curves down to its lowest point on row 687; inside, the concave surface lies
    // open between the inner rim points (378,665) and (420,665).
    span(660, 375, 377, kDishGrey);
    span(660, 421, 424, kDishGrey);
    for (int y = 661; y <= 665; ++y) {
        span(y, 374, 378, kDishGrey);
        span(y, 420, 425, kDishGrey);
    }
    for (int x = 374; x <= 425; ++x) {
        const double u = (x - 399.5) / 26.0;
        const int bottom = static_cast<int>(std::lround(665.0 + 22.0 * (1.0 - u * u)));
        int top = 666;
        if (x > 378 && x < 420) {
            const double w = (x - 399.0) / 21.0;
            top = static_cast<int>(std::lround(665.0 + 14.0 * (1.0 - w * w)));
        }
        for (int y = top; y <= std::min(bottom, 687); ++y)
            kit::setPixel(img, x, y, kDishGrey);
    }
    // Pedestal: 5 pixels wide under the bowl, widening to 25 at the foot.
    for (int y = 688; y <= 718; ++y) {
        const int half = 2 + static_cast<int>(std::lround(10.0 * (y - 688) / 30.0));
        span(y, 399 - half, 399 + half, kDishGrey);
    }
    span(719, 366, 434, kGround);
    // Where the drawn beam starts: from the focus down to the inner rim.
    kit::line(img, 395, 655, 378, 665, kRimRed);
    kit::line(img, 403, 654, 420, 665, kRimRed);
}

} // namespace

namespace pictures {

QImage sky() {
    QImage img(kWidth, kHeight, QImage::Format_RGB888);
    img.fill(kBackground);
    kit::LightCanvas light(kWidth, kFieldLastRow + 1);
    kit::Rng knots(3198);
    paintGalaxy(light, knots);
    kit::Rng stars(330);
    paintStars(light, stars);
    kit::Rng dither(1985);
    light.toImage(img, kBackground, dither);
    kit::Rng dashes(21);
    paintEllipse(img, dashes);
    paintDish(img);
    return img;
}

} // namespace pictures
