// The info page: heading, two justified columns of German text on a 25-pixel line grid, a
// side-view sketch of the inclined disc and the formulae. The words come from the form's info
// text, which the program also gives to screen readers.
#include "kit.h"
#include "pictures.h"
#include "ui/form/pages/info_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using info_text::RunStyle;

const QColor kPaper(255, 250, 254);
const QColor kHeading(20, 10, 200);
const QColor kRule(150, 150, 160);
const QColor kInk(28, 26, 38);
const QColor kSketch(50, 50, 90);
const QColor kAngle(190, 30, 40);

constexpr int kPageWidth = 930;
constexpr int kPageHeight = 574;
constexpr int kLinePitch = 25;
constexpr int kFirstBaseline = 83;
constexpr int kLowestInk = 563;  // descenders and formula boxes stay clear of the page's edge
constexpr int kDescent = 4;      // how far the body text reaches below its baseline
constexpr int kParagraphGap = 6; // a little air between paragraphs, off the line grid
constexpr int kLeftX = 17, kLeftWidth = 439 - 17 + 1;
constexpr int kRightX = 486, kRightWidth = 906 - 486 + 1;
// The sketch fills rows 217..356 of the right column; text above it ends in time, text below
// it starts on this baseline.
constexpr int kDiagramTop = 217;
constexpr int kBelowDiagramBaseline = 388;
constexpr double kPi = 3.14159265358979323846;
const QChar kSoftHyphen(0x00ad);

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

// The fonts one kind of block is set in: running text in sans serif, formulae in serif, each
// with italic variables and smaller, lowered subscripts.
struct Typeface {
    QFont text, variable, subscript;
    int drop;     // how far a subscript sits below the baseline
    double space; // the gap between words of a formula
};

const Typeface& bodyType() {
    static const Typeface t{font("Liberation Sans", 15), font("Liberation Sans", 15, false, true),
                            font("Liberation Sans", 11), 4, 0};
    return t;
}

const Typeface& formulaType() {
    static const Typeface t{font("Liberation Serif", 21), font("Liberation Serif", 21, false, true),
                            font("Liberation Serif", 14), 5, 7};
    return t;
}

const QFont& fontFor(const Typeface& type, RunStyle style) {
    switch (style) {
    case RunStyle::Variable:
        return type.variable;
    case RunStyle::Subscript:
        return type.subscript;
    case RunStyle::Text:
        break;
    }
    return type.text;
}

// A piece of one word in one style; a word may change style within it ("v" and its subscript).
struct Piece {
    QString text; // may hold soft hyphens, which are never printed
    RunStyle style;
};
using Word = std::vector<Piece>;

QString printed(QString text) {
    return text.remove(kSoftHyphen);
}

// Runs split into words at ordinary spaces; no-break spaces stay inside a word.
std::vector<Word> wordsOf(const std::vector<info_text::Run>& runs) {
    std::vector<Word> words;
    Word current;
    for (const info_text::Run& run : runs) {
        const QString text = QString::fromStdString(run.text);
        QString piece;
        for (const QChar c : text) {
            if (c != QLatin1Char(' ')) {
                piece += c;
                continue;
            }
            if (!piece.isEmpty())
                current.push_back({piece, run.style});
            piece.clear();
            if (!current.empty())
                words.push_back(current);
            current.clear();
        }
        if (!piece.isEmpty())
            current.push_back({piece, run.style});
    }
    if (!current.empty())
        words.push_back(current);
    return words;
}

double widthOf(const Word& word, const Typeface& type) {
    double w = 0;
    for (const Piece& piece : word)
        w += QFontMetricsF(fontFor(type, piece.style)).horizontalAdvance(printed(piece.text)) +
             (piece.style == RunStyle::Subscript ? 1 : 0);
    return w;
}

void drawWord(QPainter& p, const Word& word, const Typeface& type, double x, double baseline) {
    for (const Piece& piece : word) {
        const bool sub = piece.style == RunStyle::Subscript;
        const QFont& f = fontFor(type, piece.style);
        const QString text = printed(piece.text);
        p.setFont(f);
        p.drawText(QPointF(std::round(x + (sub ? 1 : 0)), baseline + (sub ? type.drop : 0)), text);
        x += QFontMetricsF(f).horizontalAdvance(text) + (sub ? 1 : 0);
    }
}

// Where a word may be broken: after a soft hyphen (printing a hyphen) or a hard one.
struct Split {
    Word head, tail;
};

std::vector<Split> splitsOf(const Word& word) {
    std::vector<Split> splits;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i].style != RunStyle::Text)
            continue;
        const QString& t = word[i].text;
        for (int k = 0; k + 1 < t.size(); ++k) {
            if (t[k] != kSoftHyphen && t[k] != QLatin1Char('-'))
                continue;
            Split s;
            s.head.assign(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(i));
            s.head.push_back({t.left(k) + QLatin1Char('-'), RunStyle::Text});
            s.tail.push_back({t.mid(k + 1), RunStyle::Text});
            s.tail.insert(s.tail.end(), word.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                          word.end());
            splits.push_back(s);
        }
    }
    return splits;
}

struct Line {
    std::vector<Word> words;
    bool last = false;
};

// Greedy filling; a word that does not fit is hyphenated at its last break that still fits.
std::vector<Line> breakParagraph(const std::vector<Word>& words, const Typeface& type,
                                 double width) {
    const double space = QFontMetricsF(type.text).horizontalAdvance(QLatin1Char(' '));
    std::vector<Line> lines;
    Line cur;
    double used = 0;
    const auto widthWith = [&](const Word& w) {
        return cur.words.empty() ? widthOf(w, type) : used + space + widthOf(w, type);
    };
    for (Word word : words) {
        for (;;) {
            if (widthWith(word) <= width) {
                used = widthWith(word);
                cur.words.push_back(word);
                break;
            }
            const std::vector<Split> splits = splitsOf(word);
            const Split* best = nullptr;
            for (const Split& s : splits)
                if (widthWith(s.head) <= width)
                    best = &s;
            if (best != nullptr) {
                cur.words.push_back(best->head);
                word = best->tail;
            } else if (cur.words.empty()) { // wider than the column: it stands alone
                cur.words.push_back(word);
                lines.push_back(cur);
                cur = Line{};
                break;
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

// Where the next block may start, and the lowest row the blocks so far have printed on.
struct Flow {
    int baseline;
    int bottom = 0;
};

// Sets a paragraph justified on the line grid.
Flow paragraph(QPainter& p, const std::vector<info_text::Run>& runs, int left, int width,
               int baseline) {
    const Typeface& type = bodyType();
    const double naturalSpace = QFontMetricsF(type.text).horizontalAdvance(QLatin1Char(' '));
    p.setPen(kInk);
    for (const Line& line : breakParagraph(wordsOf(runs), type, width)) {
        double total = 0;
        for (const Word& w : line.words)
            total += widthOf(w, type);
        const int gaps = static_cast<int>(line.words.size()) - 1;
        const double space = (line.last || gaps == 0) ? naturalSpace : (width - total) / gaps;
        double x = left;
        for (const Word& w : line.words) {
            drawWord(p, w, type, x, baseline);
            x += widthOf(w, type) + space;
        }
        baseline += kLinePitch;
    }
    return {baseline, baseline - kLinePitch + kDescent};
}

// A formula centred in the column in a light box.
Flow formula(QPainter& p, const std::vector<info_text::Run>& runs, int left, int width,
             int baseline) {
    const Typeface& type = formulaType();
    const std::vector<Word> words = wordsOf(runs);
    double total = type.space * static_cast<double>(words.size() - 1);
    for (const Word& w : words)
        total += widthOf(w, type);
    const int formulaBaseline = baseline + 8;
    double x = std::round(left + (width - total) / 2.0);
    const QRect box(static_cast<int>(x) - 18, formulaBaseline - 24,
                    static_cast<int>(std::ceil(total)) + 36, 34);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(170, 160, 220), 1.0));
    p.setBrush(QColor(244, 240, 255));
    p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.restore();
    p.setPen(kInk);
    for (const Word& w : words) {
        drawWord(p, w, type, x, formulaBaseline);
        x += widthOf(w, type) + type.space;
    }
    return {formulaBaseline + kLinePitch + 4, box.bottom()};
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

// Heading: the largest bold size whose ink spans 17 rows (at 1x), placed on rows 21..37.
void heading(QPainter& p) {
    const QString text = QString::fromStdString(info_text::Heading());
    for (int size = 26; size > 10; --size) {
        const QFont f = font("Liberation Sans", size, true);
        QImage probe(kPageWidth, 80, QImage::Format_RGB888);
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
            p.drawText(QPointF(std::round((kPageWidth - w) / 2.0), 50 - ink.top() + 21), text);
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
    const info_text::DiagramLabels& labels = info_text::Diagram();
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
    p.drawText(QPointF(800, c.y() - 8), QString::fromStdString(labels.lineOfSight));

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
               QString::fromStdString(labels.rotationAxis));

    // The angle between line of sight and axis.
    p.setPen(QPen(kAngle, 1.6));
    p.setBrush(Qt::NoBrush);
    const double r = 44;
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, 70 * 16);
    p.setFont(font("Liberation Sans", 15, true));
    const double mid = -35.0 * kPi / 180.0;
    p.drawText(QPointF(c.x() + std::cos(mid) * 56 - 2, c.y() + std::sin(mid) * 56 + 8),
               QString::fromStdString(labels.angle));
    p.restore();
}

// Sets blocks one below the other from `baseline`.
Flow column(QPainter& p, const std::vector<info_text::Block>& blocks, std::size_t from,
            std::size_t to, int left, int width, int baseline) {
    Flow flow{baseline};
    for (std::size_t i = from; i < to; ++i) {
        if (i > from)
            flow.baseline += kParagraphGap;
        flow = blocks[i].kind == info_text::BlockKind::Formula
                   ? formula(p, blocks[i].runs, left, width, flow.baseline)
                   : paragraph(p, blocks[i].runs, left, width, flow.baseline);
    }
    return flow;
}

bool fits(const Flow& flow, int lowestAllowed, const char* where) {
    if (flow.bottom <= lowestAllowed)
        return true;
    std::fprintf(stderr, "info page: the text of the %s runs %d pixels too far down\n", where,
                 flow.bottom - lowestAllowed);
    return false;
}

} // namespace

namespace pictures {

QImage infoPage(int factor) {
    // The figure, and the paragraph that introduces it, head the right column; everything
    // before them fills the left one.
    const std::vector<info_text::Block>& body = info_text::Body();
    std::size_t figure = 0;
    while (figure < body.size() && body[figure].kind != info_text::BlockKind::Figure)
        ++figure;
    if (figure == 0 || figure >= body.size()) {
        std::fprintf(stderr, "info page: the text has no figure after its first block\n");
        return {};
    }

    QImage img(kPageWidth * factor, kPageHeight * factor, QImage::Format_RGB888);
    img.fill(kPaper);
    // Everything below is drawn in 1x pixels; the painter sets it at the finer pixels.
    img.setDevicePixelRatio(factor);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    heading(p);
    p.fillRect(QRect(kLeftX, 55, kRightX + kRightWidth - kLeftX, 1), kRule);

    const Flow left = column(p, body, 0, figure - 1, kLeftX, kLeftWidth, kFirstBaseline);
    const Flow aboveDiagram =
        column(p, body, figure - 1, figure, kRightX, kRightWidth, kFirstBaseline);
    diagram(p);
    const Flow right =
        column(p, body, figure + 1, body.size(), kRightX, kRightWidth, kBelowDiagramBaseline);
    p.end();
    // A line's height of air stays between the text above the sketch and the sketch.
    if (!fits(left, kLowestInk, "left column") ||
        !fits(aboveDiagram, kDiagramTop - kLinePitch, "right column above the sketch") ||
        !fits(right, kLowestInk, "right column"))
        return {};
    img.setDevicePixelRatio(1);
    return img;
}

} // namespace pictures
