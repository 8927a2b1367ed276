// The info page: heading, two justified columns of German text on a 25-pixel line grid, a
// side-view sketch of the inclined disc and the closing formula.
#include "kit.h"
#include "pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <cmath>
#include <vector>

namespace {

const QColor kPaper(255, 250, 254);
const QColor kHeading(20, 10, 200);
const QColor kRule(150, 150, 160);
const QColor kInk(28, 26, 38);
const QColor kSketch(50, 50, 90);
const QColor kAngle(190, 30, 40);

constexpr int kLinePitch = 25;
constexpr int kFirstBaseline = 83;
constexpr int kParagraphGap = 6; // a little air between paragraphs, off the line grid
constexpr double kPi = 3.14159265358979323846;

QFont font(const char* family, double pixelSize, bool bold = false, bool italic = false) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(static_cast<int>(pixelSize));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::NoSubpixelAntialias);
    f.setKerning(true);
    return f;
}

QFont bodyFont() {
    return font("Liberation Sans", 15);
}

// '|' marks where a word may be hyphenated; it is never printed.
struct Piece {
    QString text;
    bool hyphen; // a hyphen must be added when the line breaks after this piece
};

struct Line {
    QStringList words;
    bool last = false;
};

std::vector<Piece> splitWord(const QString& word) {
    std::vector<Piece> pieces;
    QString cur;
    for (QChar c : word) {
        if (c == QLatin1Char('|')) {
            pieces.push_back({cur, true});
            cur.clear();
        } else {
            cur += c;
            if (c == QLatin1Char('-')) {
                pieces.push_back({cur, false});
                cur.clear();
            }
        }
    }
    if (!cur.isEmpty())
        pieces.push_back({cur, false});
    return pieces;
}

// Greedy filling with hyphenation at the marked points when a word does not fit.
std::vector<Line> breakParagraph(const QString& text, const QFontMetricsF& fm, double width) {
    std::vector<Line> lines;
    Line cur;
    double used = 0;
    const double space = fm.horizontalAdvance(QLatin1Char(' '));
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& raw : words) {
        QString word = raw;
        for (;;) {
            QString plain = word;
            plain.remove(QLatin1Char('|'));
            const double w = fm.horizontalAdvance(plain);
            const double need = cur.words.isEmpty() ? w : used + space + w;
            if (need <= width) {
                cur.words << plain;
                used = need;
                break;
            }
            // Try the longest prefix that fits with its hyphen.
            const std::vector<Piece> pieces = splitWord(word);
            QString head, best;
            int bestCount = 0;
            for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
                head += pieces[k].text;
                const QString shown = head + (pieces[k].hyphen ? QStringLiteral("-") : QString());
                const double hw = fm.horizontalAdvance(shown);
                if ((cur.words.isEmpty() ? hw : used + space + hw) <= width) {
                    best = shown;
                    bestCount = static_cast<int>(k + 1);
                }
            }
            if (bestCount > 0) {
                cur.words << best;
                lines.push_back(cur);
                cur = Line{};
                used = 0;
                QString rest;
                for (std::size_t k = bestCount; k < pieces.size(); ++k) {
                    rest += pieces[k].text;
                    if (pieces[k].hyphen && k + 1 < pieces.size())
                        rest += QLatin1Char('|');
                }
                word = rest;
                continue;
            }
            lines.push_back(cur);
            cur = Line{};
            used = 0;
        }
    }
    cur.last = true;
    lines.push_back(cur);
    return lines;
}

void drawJustified(QPainter& p, const std::vector<Line>& lines, int left, int width,
                   int& baseline) {
    const QFontMetricsF fm(p.font());
    for (const Line& line : lines) {
        double total = 0;
        for (const QString& w : line.words)
            total += fm.horizontalAdvance(w);
        const int gaps = static_cast<int>(line.words.size()) - 1;
        const double space = (line.last || gaps == 0) ? fm.horizontalAdvance(QLatin1Char(' '))
                                                      : (width - total) / gaps;
        double x = left;
        for (const QString& w : line.words) {
            p.drawText(QPointF(std::round(x), baseline), w);
            x += fm.horizontalAdvance(w) + space;
        }
        baseline += kLinePitch;
    }
}

void paragraph(QPainter& p, const QString& text, int left, int width, int& baseline) {
    drawJustified(p, breakParagraph(text, QFontMetricsF(p.font()), width), left, width, baseline);
}

QRect inkOf(const QImage& img, const QColor& background, int threshold) {
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            const int d = std::abs(c.red() - background.red()) +
                          std::abs(c.green() - background.green()) +
                          std::abs(c.blue() - background.blue());
            if (d > threshold)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// Heading: the largest bold size whose ink spans 17 rows, placed on rows 21..37.
void heading(QPainter& p, int pageWidth) {
    const QString text =
        QStringLiteral("Wie wird die Rotationsgeschwindigkeit einer Galaxie bestimmt ?");
    for (int size = 26; size > 10; --size) {
        const QFont f = font("Liberation Sans", size, true);
        QImage probe(pageWidth, 80, QImage::Format_RGB888);
        probe.fill(kPaper);
        {
            QPainter q(&probe);
            q.setRenderHint(QPainter::TextAntialiasing);
            q.setFont(f);
            q.setPen(kHeading);
            q.drawText(0, 50, text);
        }
        const QRect ink = inkOf(probe, kPaper, 60);
        if (ink.height() <= 17) {
            p.setFont(f);
            p.setPen(kHeading);
            const double w = QFontMetricsF(f).horizontalAdvance(text);
            p.drawText(QPointF(std::round((pageWidth - w) / 2.0), 50 - ink.top() + 21), text);
            return;
        }
    }
}

void arrowHead(QPainter& p, QPointF tip, double angle, double len = 9.0, double half = 4.0) {
    const QPointF dir(std::cos(angle), std::sin(angle));
    const QPointF n(-dir.y(), dir.x());
    QPolygonF head;
    head << tip << tip - dir * len + n * half << tip - dir * len * 0.75
         << tip - dir * len - n * half;
    p.drawPolygon(head);
}

// The disc seen edge-on, tilted 20 degrees against the line of sight (which runs to the
// observer on the right); its rotation axis therefore stands at 70 degrees to that line.
void diagram(QPainter& p) {
    const QPointF c(650, 292);
    const double tilt = 20.0;
    const double axisAngle = -(90.0 - tilt) * kPi / 180.0; // up and to the right
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // Line of sight, from the centre to the observer.
    p.setPen(QPen(kSketch, 1.6));
    p.drawLine(c, QPointF(878, c.y()));
    p.setBrush(kSketch);
    arrowHead(p, QPointF(892, c.y()), 0.0, 14.0, 5.0);
    p.setFont(font("Liberation Sans", 15, false, true));
    p.drawText(QPointF(800, c.y() - 8), QStringLiteral("Sichtlinie"));

    // Disc and bulge.
    p.save();
    p.translate(c);
    p.rotate(tilt);
    QLinearGradient disc(0, -7, 0, 7);
    disc.setColorAt(0.0, QColor(255, 246, 196));
    disc.setColorAt(0.5, QColor(250, 228, 140));
    disc.setColorAt(1.0, QColor(236, 206, 110));
    QPainterPath spindle;
    spindle.moveTo(-150, 0);
    spindle.cubicTo(-80, -8, 80, -8, 150, 0);
    spindle.cubicTo(80, 8, -80, 8, -150, 0);
    p.setPen(QPen(QColor(196, 160, 70), 1.0));
    p.setBrush(disc);
    p.drawPath(spindle);
    QRadialGradient bulge(0, -2, 18);
    bulge.setColorAt(0.0, QColor(255, 252, 230));
    bulge.setColorAt(0.6, QColor(252, 226, 140));
    bulge.setColorAt(1.0, QColor(238, 196, 96));
    p.setBrush(bulge);
    p.drawEllipse(QPointF(0, 0), 17, 12);
    p.restore();

    // Rotation axis, dashed, with a curved arrow showing the sense of rotation.
    const QPointF ax(std::cos(axisAngle), std::sin(axisAngle));
    QPen dashed(kSketch, 1.4, Qt::DashLine);
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawLine(c - ax * 62, c + ax * 60);
    p.setPen(QPen(kSketch, 1.4));
    p.setBrush(kSketch);
    arrowHead(p, c + ax * 72, axisAngle, 11.0, 4.5);
    p.save();
    p.translate(c + ax * 48);
    p.rotate(tilt);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-16, -5, 32, 10), 200 * 16, 300 * 16);
    p.restore();
    p.setFont(font("Liberation Sans", 15, false, true));
    p.drawText(QPointF(c.x() + ax.x() * 72 + 10, c.y() + ax.y() * 72 + 10),
               QStringLiteral("Drehachse"));

    // The angle between line of sight and axis.
    p.setPen(QPen(kAngle, 1.6));
    p.setBrush(Qt::NoBrush);
    const double r = 44;
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, 70 * 16);
    p.setFont(font("Liberation Sans", 15, true));
    const double mid = -35.0 * kPi / 180.0;
    p.drawText(QPointF(c.x() + std::cos(mid) * 56 - 2, c.y() + std::sin(mid) * 56 + 8),
               QStringLiteral("70°"));
    p.restore();
}

// v_real = v_Doppler / sin(70°), with real subscripts, centred in the column.
void formula(QPainter& p, int left, int width, int baseline) {
    const QFont v = font("Liberation Serif", 21, false, true);
    const QFont sub = font("Liberation Serif", 14);
    const QFont main = font("Liberation Serif", 21);
    struct Run {
        QString text;
        const QFont* f;
        int lift;
    };
    const std::vector<Run> runs = {
        {QStringLiteral("v"), &v, 0},          {QStringLiteral("real"), &sub, -5},
        {QStringLiteral("  =  "), &main, 0},   {QStringLiteral("v"), &v, 0},
        {QStringLiteral("Doppler"), &sub, -5}, {QStringLiteral("  /  sin(70°)"), &main, 0},
    };
    double total = 0;
    for (const Run& r : runs)
        total += QFontMetricsF(*r.f).horizontalAdvance(r.text) + (r.f == &sub ? 1 : 0);
    double x = std::round(left + (width - total) / 2.0);
    const QRectF box(x - 18, baseline - 24, total + 36, 34);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(170, 160, 220), 1.0));
    p.setBrush(QColor(244, 240, 255));
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.restore();
    p.setPen(kInk);
    for (const Run& r : runs) {
        p.setFont(*r.f);
        p.drawText(QPointF(x + (r.f == &sub ? 1 : 0), baseline - r.lift), r.text);
        x += QFontMetricsF(*r.f).horizontalAdvance(r.text) + (r.f == &sub ? 1 : 0);
    }
}

} // namespace

namespace pictures {

QImage infoPage() {
    QImage img(930, 574, QImage::Format_RGB888);
    img.fill(kPaper);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    heading(p, img.width());
    for (int x = 17; x <= 906; ++x)
        kit::setPixel(img, x, 55, kRule);

    p.setFont(bodyFont());
    p.setPen(kInk);
    const int leftX = 17, leftW = 439 - 17 + 1;
    const int rightX = 486, rightW = 906 - 486 + 1;

    int base = kFirstBaseline;
    paragraph(
        p,
        QStringLiteral("Dieses Programm stellt eine berühmte Messung nach: 1985 bestimmten "
                       "Astro|nomen mit dem Westerbork-Synthese-Radio|teleskop (WSRT) in den "
                       "Nieder|landen, wie schnell sich die Spiral|galaxie NGC3198 dreht. Das WSRT "
                       "hat vierzehn frei stehende Antennen mit je 25\u00a0m Durch|messer, die "
                       "zusammen wie ein einziges großes Teleskop arbeiten "
                       "(Radio|interfero|metrie)."),
        leftX, leftW, base);
    base += kParagraphGap;
    paragraph(p,
              QStringLiteral(
                  "Gemessen wurde die 21-cm-Strahlung des neutralen Wasser|stoffs mit der "
                  "Frequenz 1420,406\u00a0MHz. Bewegt sich das Gas auf uns zu oder von uns weg, "
                  "ist die Frequenz etwas verschoben (Doppler-Effekt); daraus folgt seine "
                  "Geschwin|digkeit."),
              leftX, leftW, base);
    base += kParagraphGap;
    paragraph(
        p,
        QStringLiteral("Wasserstoff gibt es in der Scheibe der Galaxie reichlich, und er reicht "
                       "weit über die sichtbare Scheibe hinaus. So ließ sich auch die Rotation "
                       "des optisch unsichtbaren Teils messen. Die "
                       "gestri|chelte Linie um die Galaxie zeigt, wie weit das Gas reicht."),
        leftX, leftW, base);
    base += kParagraphGap;
    paragraph(
        p,
        QStringLiteral("Die Halbwerts|breite des Teleskops (die Breite des Himmels|flecks, den es "
                       "auf einmal erfasst) betrug 30 Bogen|sekunden. Deshalb lohnt es sich "
                       "nicht, die Mess|punkte dichter als eine viertel Bogen|minute zu setzen. "
                       "Im Zentral|bereich ist ihr Abstand genau so groß, weiter außen beträgt er "
                       "eine halbe Bogen|minute."),
        leftX, leftW, base);

    base = kFirstBaseline;
    paragraph(
        p,
        QStringLiteral("NGC3198 ist für diese Messung günstig geneigt: Ihre Scheibe ist um etwa "
                       "70° gegen die Himmels|ebene gekippt, wir sehen sie also sehr flach, fast "
                       "von der Kante. Die Skizze zeigt die Scheibe von der Seite: Ihre "
                       "Dreh|achse bildet mit der Sicht|linie, die zu uns führt, einen Winkel von "
                       "70°."),
        rightX, rightW, base);
    diagram(p);
    base = 388;
    paragraph(
        p,
        QStringLiteral("Das Programm simuliert, wo die Wasserstoff|linie im Frequenz|spektrum "
                       "liegt. Mit der Doppler-Formel erhält man daraus die Geschwin|digkeit des "
                       "Gases auf uns zu oder von uns weg. Das ist aber nur der Teil der "
                       "Rotations|geschwin|digkeit, der entlang der Sichtlinie zeigt. Teilt man "
                       "ihn durch sin(70°), erhält man die wahre Geschwin|digkeit:"),
        rightX, rightW, base);
    formula(p, rightX, rightW, base + 12);
    p.end();
    return img;
}

} // namespace pictures
