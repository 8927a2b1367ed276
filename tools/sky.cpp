// The sky: a star field with NGC3198 seen at 70 degrees inclination, the dashed outline of its
// hydrogen disc, and the radio dish at the bottom whose red rim lines the beam continues.
#include "kit.h"
#include "pictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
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
constexpr double kArmPitch = 0.33; // tan of the pitch angle of the logarithmic arms
constexpr double kArmStart = 20.0;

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

// Slow irregular wobble of the arm phase so that the arms are not perfect spirals.
struct Wobble {
    double a[3], f[3], p[3];
    double at(double r, double th) const {
        double v = 0;
        for (int i = 0; i < 3; ++i)
            v += a[i] * std::sin(f[i] * r / 40.0 + p[i] + (i == 2 ? th : 0.0));
        return v;
    }
};

double armPhase(const DiscPoint& d, const Wobble& w) {
    return d.theta - std::log(std::max(d.r, 1.0) / kArmStart) / kArmPitch + w.at(d.r, d.theta);
}

// Light that falls off without an edge: a gentle taper beyond the visible disc.
double outerTaper(double r) {
    return 1.0 - kit::smoothstep(85.0, 135.0, r);
}

void paintGalaxy(kit::LightCanvas& light, kit::Rng& rng) {
    const Wobble wob{{0.18, 0.10, 0.12}, {1.7, 3.1, 2.3}, {0.4, 2.2, 4.0}};
    const Rgb nucleus{1.0, 0.97, 0.84};
    const Rgb bulge{1.0, 0.76, 0.42};
    const Rgb cream{1.0, 0.90, 0.70};
    const Rgb bar{1.0, 0.86, 0.62};
    const Rgb armBlue{0.50, 0.66, 1.0};
    const Rgb outerGlow{0.62, 0.70, 1.0};
    const double barAngle = 0.55; // in the disc plane

    for (int y = 20; y <= 200; ++y) {
        for (int x = 240; x <= 570; ++x) {
            const DiscPoint d = deproject(x + 0.0, y + 0.0);
            const double taper = outerTaper(d.r);
            const double psi = armPhase(d, wob);
            const double arms = std::pow(0.5 + 0.5 * std::cos(2.0 * psi), 3.0) +
                                0.35 * std::pow(0.5 + 0.5 * std::cos(2.0 * (psi + 1.2)), 6.0) *
                                    kit::smoothstep(40.0, 70.0, d.r); // outer branches
            // Dust lies on the inner, concave side of each arm.
            const double dust = std::pow(0.5 + 0.5 * std::cos(2.0 * (psi + 0.45)), 10.0) *
                                kit::smoothstep(14.0, 30.0, d.r) *
                                (1.0 - kit::smoothstep(60.0, 100.0, d.r));
            const double armWindow = kit::smoothstep(12.0, 30.0, d.r) * std::exp(-d.r / 70.0);

            // The bulge is rounder than the disc: measure it with its own flattening.
            const double bx = x - kNucX, by = (y - kNucY) / 0.62;
            const double rb = std::hypot(bx, by);
            const double nx = x - kNucX, ny = y - kNucY;
            const double rn2 = nx * nx + ny * ny;
            // Bar: an elongated glow in the disc plane.
            const double X = d.r * std::cos(d.theta - barAngle);
            const double Y = d.r * std::sin(d.theta - barAngle);
            const double barLight = std::exp(-0.5 * (X * X / (15.0 * 15.0) + Y * Y / 16.0));

            const double discDiffuse =
                (0.55 * std::exp(-d.r / 23.0) + 0.08 * std::exp(-d.r / 50.0)) * taper;
            const double dim = 1.0 - 0.45 * dust;
            Rgb v;
            auto addc = [&v](const Rgb& c, double a) {
                v.r += c.r * a;
                v.g += c.g * a;
                v.b += c.b * a;
            };
            addc(cream, discDiffuse * dim);
            addc(outerGlow, 0.05 * std::exp(-d.r / 60.0) * taper);
            addc(armBlue, 0.40 * arms * armWindow * taper * dim);
            addc(bar, 0.32 * barLight * dim);
            addc(bulge, 1.5 * std::exp(-std::pow(rb / 4.2, 0.85)));
            addc(nucleus, 3.0 * std::exp(-rn2 / (2 * 1.3 * 1.3)));
            Rgb& p = light.at(x, y);
            p.r += v.r;
            p.g += v.g;
            p.b += v.b;
        }
    }

    // Knots: young star clusters and HII regions strung along the arms.
    for (int i = 0; i < 760; ++i) {
        const int arm = i % 2;
        const double r = kArmStart + 100.0 * std::pow(rng.uniform(), 0.8);
        double th = std::log(r / kArmStart) * kArmPitch == 0 ? 0 : 0;
        // Solve for the angle on the ridge, then scatter around it.
        th = std::log(r / kArmStart) / kArmPitch + arm * kPi;
        th -= wob.at(r, th); // first-order correction onto the wobbled ridge
        th += 0.15 * rng.gauss();
        const double rr = r + 2.0 * rng.gauss();
        double x, y;
        project(rr, th, x, y);
        const double kind = rng.uniform();
        Rgb c;
        if (kind < 0.72)
            c = {0.55 + 0.15 * rng.uniform(), 0.72 + 0.1 * rng.uniform(), 1.0};
        else if (kind < 0.88)
            c = {1.0, 0.55, 0.78}; // HII regions
        else
            c = {0.95, 0.95, 1.0};
        const double fade = std::exp(-(rr - kArmStart) / 75.0) * outerTaper(rr);
        const double peak = (0.10 + 0.6 * std::pow(rng.uniform(), 3.0)) * fade;
        const double s = 0.6 + 1.1 * rng.uniform();
        light.splat(x, y, s, s * 0.8, c, peak, kFieldLastRow);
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
            c = {1.0, 0.74, 0.48};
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
    kit::Rng rng(3198);
    paintGalaxy(light, rng);
    paintStars(light, rng);
    kit::Rng dither(1985);
    light.toImage(img, kBackground, dither);
    kit::Rng dashes(21);
    paintEllipse(img, dashes);
    paintDish(img);
    return img;
}

} // namespace pictures
