// The sky: a star field with NGC3198 seen at 70 degrees inclination, the dashed outline of its
// hydrogen disc, and the radio dish at the bottom whose red rim lines the beam continues.
#include "kit.h"
#include "pictures.h"
#include "ui/form/drawing/picture_geometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using kit::Rgb;

constexpr int kWidth = geometry::sky::Width;
constexpr int kHeight = geometry::sky::Height;
constexpr int kFieldLastRow = 220; // everything below stays plain background
constexpr double kPi = 3.14159265358979323846;

const QColor kBackground(1, 1, 1);
const QColor kEllipseGrey(162, 162, 162);
const QColor kDishGrey(189, 189, 189);
const QColor kGround(61, 125, 125);
const QColor kRimRed(252, 0, 0);

// Galaxy geometry: nucleus on the major axis that the beam spot follows, axis ratio of the
// inclined disc, and where the outer disc is centred (the outer disc of the real galaxy is
// lopsided towards the south-east).
constexpr double kNucX = 398.0, kNucY = geometry::sky::AxisRow;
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

// Positions and sizes below are in 1x pixels; `scale` carries them onto the canvas.
void paintGalaxy(kit::LightCanvas& light, const kit::Scale& scale, kit::Rng& rng) {
    const Rgb nucleus{1.0, 0.97, 0.84};
    const Rgb bulge{1.0, 0.76, 0.42};
    const Rgb cream{1.0, 0.90, 0.70};
    const Rgb bar{1.0, 0.86, 0.62};
    const Rgb armBlue{0.50, 0.66, 1.0};
    const Rgb outerGlow{0.62, 0.70, 1.0};

    for (int py = scale.first(20); py <= scale.last(200); ++py) {
        const double y = scale.in(py);
        for (int px = scale.first(240); px <= scale.last(570); ++px) {
            const double x = scale.in(px);
            const DiscPoint d = deproject(x, y);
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
            Rgb& p = light.at(px, py);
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
            const double s = (0.55 + 0.9 * rng.uniform()) * scale.factor;
            light.splat(scale.out(x), scale.out(y), s, s * 0.8, c, peak, scale.last(kFieldLastRow));
        }
    }
}

void paintStar(kit::LightCanvas& light, const kit::Scale& scale, double x, double y, double peak,
               const Rgb& c) {
    const double cx = scale.out(x), cy = scale.out(y);
    const int lastRow = scale.last(kFieldLastRow);
    const double core = (0.55 + 0.12 * std::log1p(peak)) * scale.factor;
    light.splat(cx, cy, core, core, c, peak, lastRow);
    if (peak > 0.9) {
        const double glow = (2.2 + 0.5 * peak) * scale.factor;
        light.splat(cx, cy, glow, glow, c, 0.035 * peak, lastRow);
    }
}

// Diffraction spikes: four one-pixel rays from the star's pixel, fading outwards from 2 to 21
// pixels; finer pictures run them in finer steps, a block wide.
void paintSpikes(kit::LightCanvas& light, const kit::Scale& scale, int x, int y, const Rgb& c) {
    for (int k = 0; k < 4; ++k) {
        const int dx = (k == 0) - (k == 1), dy = (k == 2) - (k == 3);
        for (int step = scale.first(2); step <= scale.last(21); ++step) {
            const double t = scale.in(step);
            const double amount = 0.55 * std::exp(-t / 6.0);
            // The pixel `step` pixels along the ray from the first pixel of the star's block,
            // mirrored into the block for rays running left or up.
            const int along = dx + dy > 0 ? step : scale.factor - 1 - step;
            for (int across = 0; across < scale.factor; ++across) {
                const int px = scale.first(x) + (dx != 0 ? along : across);
                const int py = scale.first(y) + (dy != 0 ? along : across);
                light.add(px, py, c, amount);
            }
        }
    }
}

void paintStars(kit::LightCanvas& light, const kit::Scale& scale, kit::Rng& rng) {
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
        paintStar(light, scale, x, y, peak, c);
        ++placed;
    }
    // The bright foreground star west of the galaxy, with its dark red halo.
    const double sx = scale.out(283), sy = scale.out(63), f = scale.factor;
    const int lastRow = scale.last(kFieldLastRow);
    light.splat(sx, sy, 9.0 * f, 9.0 * f, Rgb{0.42, 0.05, 0.04}, 0.5, lastRow);
    light.splat(sx, sy, 3.2 * f, 3.2 * f, Rgb{1.0, 0.85, 0.75}, 0.45, lastRow);
    light.splat(sx, sy, 1.3 * f, 1.3 * f, Rgb{1.0, 1.0, 1.0}, 9.0, lastRow);
    paintSpikes(light, scale, 283, 63, Rgb{1.0, 0.9, 0.85});
}

// The hydrogen outline: centre (400.5, 104.5), touching columns 32 and 769 and rows 0 and 209.
constexpr double kEllipseX = 400.5, kEllipseY = 104.5, kEllipseA = 368.5, kEllipseB = 104.5;
constexpr int kEllipseSteps = 40000;

QPointF ellipsePoint(double t) {
    return {kEllipseX + kEllipseA * std::cos(t), kEllipseY + kEllipseB * std::sin(t)};
}

// One pixel of the 1x outline and the parameter at which the curve first reaches it.
struct OutlinePixel {
    QPoint at;
    double t;
};

// Pixels of the one-pixel ellipse, in order around it, with corner pixels removed so the
// curve stays one pixel thin.
std::vector<OutlinePixel> ellipsePixels() {
    std::vector<OutlinePixel> pts;
    for (int i = 0; i < kEllipseSteps; ++i) {
        const double t = 2.0 * kPi * i / kEllipseSteps;
        const QPointF e = ellipsePoint(t);
        const QPoint p(static_cast<int>(std::floor(e.x() + 0.5)),
                       static_cast<int>(std::floor(e.y() + 0.5)));
        if (pts.empty() || pts.back().at != p)
            pts.push_back({p, t});
    }
    while (pts.size() > 1 && pts.back().at == pts.front().at)
        pts.pop_back();
    std::vector<OutlinePixel> thin;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPoint prev = thin.empty() ? pts[n - 1].at : thin.back().at;
        const QPoint next = pts[(i + 1) % n].at;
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

// Finer pictures draw each dash as the curve itself, a block wide, from the middle of its first
// 1x pixel to the middle of its last; the round ends reach out to where the 1x dash ends.
void strokeDashes(QImage& img, const kit::Scale& scale, const std::vector<OutlinePixel>& pts,
                  const std::vector<bool>& on) {
    const int n = static_cast<int>(pts.size());
    // Parameter of pixel k, counting on past the seam for dashes that cross it.
    const auto tAt = [&pts, n](int k) { return pts[k % n].t + (k >= n ? 2.0 * kPi : 0.0); };
    for (int i = 0; i < n; ++i) {
        if (!on[i] || on[(i + n - 1) % n])
            continue;
        int last = i;
        while (on[(last + 1) % n])
            ++last;
        const double from = (tAt(i) + tAt(i + 1)) / 2.0;
        const double to = (tAt(last) + tAt(last + 1)) / 2.0;
        QPointF prev;
        for (int step = 0;; ++step) {
            const double t = std::min(from + 2.0 * kPi * step / kEllipseSteps, to);
            const QPointF e = ellipsePoint(t);
            const QPointF p(scale.out(e.x()), scale.out(e.y()));
            kit::stroke(img, step == 0 ? p : prev, p, scale.factor / 2.0, kEllipseGrey);
            prev = p;
            if (t >= to)
                break;
        }
    }
}

void paintEllipse(QImage& img, const kit::Scale& scale, kit::Rng& rng) {
    const std::vector<OutlinePixel> outline = ellipsePixels();
    std::vector<QPoint> pts;
    pts.reserve(outline.size());
    for (const OutlinePixel& o : outline)
        pts.push_back(o.at);
    const int n = static_cast<int>(pts.size());
    if (n == 0)
        return;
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
    if (scale.factor > 1) {
        strokeDashes(img, scale, outline, on);
        return;
    }
    for (int i = 0; i < n; ++i)
        if (on[i])
            kit::setPixel(img, pts[i].x(), pts[i].y(), kEllipseGrey);
}

// Whether the point (u, v) in 1x pixels belongs to the grey dish; (x, y) is the 1x pixel it lies
// in. Curved edges are tested at the point itself, so finer pictures draw them finer; the
// straight walls and rim tips keep to whole 1x pixels.
bool inDish(double u, double v, int x, int y) {
    // Focus cabin: a small round disc.
    if (x >= 396 && x <= 403 && y >= 651 && y <= 657) {
        const double dx = (u - 399.5) / 4.0, dy = (v - 654.0) / 3.5;
        if (dx * dx + dy * dy <= 1.05)
            return true;
    }
    // Reflector. Rim tips on row 660, straight outer walls on rows 661..665, then the outer
    // surface curves down to its lowest point on row 687; inside, the concave surface lies
    // open between the inner rim points.
    constexpr geometry::PixelPoint left = geometry::sky::LeftRim, right = geometry::sky::RightRim;
    if (y == 660 && ((x >= 375 && x <= left.x - 1) || (x >= right.x + 1 && x <= 424)))
        return true;
    if (y >= 661 && y <= left.y && ((x >= 374 && x <= left.x) || (x >= right.x && x <= 425)))
        return true;
    if (x >= 374 && x <= 425 && y <= 687) {
        const double outer = (u - 399.5) / 26.0;
        const double bottom = 665.0 + 22.0 * (1.0 - outer * outer);
        double top = 666.0;
        if (x > left.x && x < right.x) {
            const double inner = (u - 399.0) / 21.0;
            top = 665.0 + 14.0 * (1.0 - inner * inner);
        }
        if (v >= top - 0.5 && v <= bottom + 0.5)
            return true;
    }
    // Pedestal: 5 pixels wide under the bowl, widening to 25 at the foot.
    if (y >= 688 && y <= 718)
        return std::abs(u - 399.0) <= 2.5 + 10.0 * (v - 688.0) / 30.0;
    return false;
}

// A side view of the dish: focus cabin, two struts, a bowl open upwards and a tapered
// pedestal, all in one flat grey so the picture reads as a symbol rather than a photograph.
void paintDish(QImage& img, const kit::Scale& scale) {
    for (int py = scale.first(651); py <= scale.last(718); ++py)
        for (int px = scale.first(366); px <= scale.last(434); ++px)
            if (inDish(scale.in(px), scale.in(py), px / scale.factor, py / scale.factor))
                kit::setPixel(img, px, py, kDishGrey);
    // Struts from the cabin down onto the inside of the bowl.
    kit::line(img, scale, {398, 657}, {390, 676}, kDishGrey);
    kit::line(img, scale, {401, 657}, {409, 676}, kDishGrey);
    for (int x = 366; x <= 434; ++x)
        kit::setBlock(img, scale, x, 719, kGround);
    // Where the drawn beam starts: from the focus down to the inner rim.
    kit::line(img, scale, {395, 655}, {geometry::sky::LeftRim.x, geometry::sky::LeftRim.y},
              kRimRed);
    kit::line(img, scale, {403, 654}, {geometry::sky::RightRim.x, geometry::sky::RightRim.y},
              kRimRed);
}

} // namespace

namespace pictures {

QImage sky(int factor) {
    const kit::Scale scale{factor};
    QImage img(kWidth * factor, kHeight * factor, QImage::Format_RGB888);
    img.fill(kBackground);
    kit::LightCanvas light(kWidth * factor, (kFieldLastRow + 1) * factor);
    kit::Rng knots(3198);
    paintGalaxy(light, scale, knots);
    kit::Rng stars(330);
    paintStars(light, scale, stars);
    kit::Rng dither(1985);
    light.toImage(img, kBackground, dither);
    kit::Rng dashes(21);
    paintEllipse(img, scale, dashes);
    paintDish(img, scale);
    return img;
}

} // namespace pictures
