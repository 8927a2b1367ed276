// The program icon: a face-on barred spiral on black with a pale pink "1" in the top-right
// corner. The design is defined in unit coordinates so every size shows the same picture.
#include "kit.h"
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Light {
    double r = 0, g = 0, b = 0;
};

// Light of the galaxy at unit coordinates (u to the right, v downwards, both -1..1).
Light galaxyAt(double u, double v) {
    const double gx = u + 0.06, gy = v - 0.06; // centre a little down-left, clear of the "1"
    const double r = std::hypot(gx, gy);
    const double th = std::atan2(gy, gx);
    Light l;
    // Diagonal core, from lower left to upper right.
    const double a = std::cos(-kPi / 4), s = std::sin(-kPi / 4);
    const double cu = gx * a + gy * s, cv = -gx * s + gy * a;
    const double core = std::exp(-0.5 * (cu * cu / (0.20 * 0.20) + cv * cv / (0.075 * 0.075)));
    const double nucleus = std::exp(-0.5 * r * r / (0.07 * 0.07));
    l.r += 1.6 * core + 2.0 * nucleus;
    l.g += 1.45 * core + 1.9 * nucleus;
    l.b += 1.0 * core + 1.5 * nucleus;
    // Two arms winding out from the ends of the core.
    const double pitch = 0.38;
    const double psi = th - std::log(std::max(r, 0.02) / 0.2) / pitch + kPi / 4;
    const double arms = std::pow(0.5 + 0.5 * std::cos(2.0 * psi), 3.0);
    const double window = kit::smoothstep(0.10, 0.25, r) * (1.0 - kit::smoothstep(0.55, 0.95, r));
    const double armLight = 1.5 * arms * window;
    const double haze = 0.25 * std::exp(-r / 0.25);
    l.r += 0.55 * armLight + 0.45 * haze;
    l.g += 0.42 * armLight + 0.45 * haze;
    l.b += 1.0 * armLight + 0.6 * haze;
    return l;
}

} // namespace

namespace pictures {

QImage icon(int size) {
    const int ss = size >= 128 ? 3 : 8; // supersampling per axis
    QImage img(size, size, QImage::Format_RGB888);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Light sum;
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i) {
                    const double u = ((x + (i + 0.5) / ss) / size) * 2.0 - 1.0;
                    const double v = ((y + (j + 0.5) / ss) / size) * 2.0 - 1.0;
                    const Light l = galaxyAt(u, v);
                    sum.r += l.r;
                    sum.g += l.g;
                    sum.b += l.b;
                }
            const double n = ss * ss;
            auto tone = [](double v) {
                return static_cast<int>(std::lround(255.0 * (1.0 - std::exp(-v))));
            };
            img.setPixelColor(x, y, QColor(tone(sum.r / n), tone(sum.g / n), tone(sum.b / n)));
        }

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(Qt::NoPen);
    const QColor pink(255, 196, 214);
    // Star dots, placed on whole pixels of the 32-pixel grid.
    p.setBrush(QColor(240, 170, 190));
    for (QPointF c : {QPointF(4.5, 5.5), QPointF(9.5, 28.5), QPointF(27.5, 22.5),
                      QPointF(21.5, 3.5), QPointF(3.5, 18.5), QPointF(29.5, 14.5)})
        p.drawEllipse(c, 0.55, 0.55);
    // The numeral "1": flag, stem and foot.
    QPainterPath one;
    one.moveTo(26, 2);
    one.lineTo(29, 2);
    one.lineTo(29, 10);
    one.lineTo(30.5, 10);
    one.lineTo(30.5, 11.5);
    one.lineTo(25.5, 11.5);
    one.lineTo(25.5, 10);
    one.lineTo(27, 10);
    one.lineTo(27, 4.5);
    one.lineTo(25, 5.5);
    one.lineTo(25, 3.8);
    one.closeSubpath();
    p.setBrush(pink);
    p.drawPath(one);
    p.end();
    return img;
}

} // namespace pictures
