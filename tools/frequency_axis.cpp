// The frequency axis under the spectrum trace. Lines and rows are fixed by the trace mapping;
// labels are set in Liberation Sans without antialiasing so they stay inside their rows.
#include "kit.h"
#include "pictures.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QColor kRestGrey(192, 192, 192);
const QColor kRestLabelGrey(129, 129, 129);

QFont labelFont(int pixelSize, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// Ink rows of the digits "0123456789" at this font, measured by drawing them.
QRect digitInk(const QFont& f) {
    QImage probe(200, 60, QImage::Format_RGB888);
    probe.fill(Qt::white);
    {
        QPainter p(&probe);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(10, 40, QStringLiteral("0123456789"));
    }
    QRect ink;
    for (int y = 0; y < probe.height(); ++y)
        for (int x = 0; x < probe.width(); ++x)
            if (probe.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink.translated(0, -40); // relative to the baseline
}

// The largest size whose digits are exactly `height` rows high.
QFont fitDigits(int height, bool bold, int& topOffset) {
    for (int size = 30; size > 6; --size) {
        const QFont f = labelFont(size, bold);
        const QRect ink = digitInk(f);
        if (ink.height() == height) {
            topOffset = ink.top();
            return f;
        }
    }
    topOffset = -height;
    return labelFont(height, bold);
}

// Draws text glyph by glyph; `tighten` pixels come off the gap after each of the first
// characters (empty: the font's own spacing).
void drawSpaced(QPainter& p, int x, int y, const QString& text, const std::vector<int>& tighten) {
    if (tighten.empty()) {
        p.drawText(x, y, text);
        return;
    }
    const QFontMetrics fm = p.fontMetrics();
    for (int i = 0; i < text.size(); ++i) {
        p.drawText(x, y, text.mid(i, 1));
        x += fm.horizontalAdvance(text.at(i));
        if (i < static_cast<int>(tighten.size()))
            x -= tighten[static_cast<std::size_t>(i)];
    }
}

// Columns of ink of the text relative to the drawing position, measured by drawing it.
std::pair<int, int> inkColumns(const QFont& f, const QString& text,
                               const std::vector<int>& tighten) {
    QImage probe(240, 60, QImage::Format_RGB888);
    probe.fill(Qt::white);
    {
        QPainter p(&probe);
        p.setFont(f);
        p.setPen(Qt::black);
        drawSpaced(p, 20, 40, text, tighten);
    }
    int left = probe.width(), right = -1;
    for (int y = 0; y < probe.height(); ++y)
        for (int x = 0; x < probe.width(); ++x)
            if (probe.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left - 20, right - 20};
}

// Centres the ink (not the advance, which leaves room beside a narrow "1") under centreX,
// moved inwards only as far as needed to stay whole inside the picture.
void centredLabel(QPainter& p, const QFont& f, int topOffset, int centreX, int top,
                  const QString& text, int pictureWidth, const std::vector<int>& tighten = {}) {
    const auto [left, right] = inkColumns(f, text, tighten);
    int x = centreX - (left + right + 1) / 2;
    x = std::max(x, -left);
    x = std::min(x, pictureWidth - 1 - right);
    p.setFont(f);
    drawSpaced(p, x, top - topOffset, text, tighten);
}

} // namespace

namespace pictures {

QImage spectrumAxis() {
    QImage img(210, 130, QImage::Format_RGB888);
    img.fill(Qt::white);
    for (int y = 1; y <= 114; ++y)
        kit::setPixel(img, 122, y, kRestGrey);
    for (int x : {16, 95, 164})
        for (int y = 0; y <= 94; ++y)
            kit::setPixel(img, x, y, Qt::black);
    for (int y : {89, 90})
        for (int x = 0; x < img.width(); ++x)
            kit::setPixel(img, x, y, Qt::black);

    QPainter p(&img);
    int boldTop = 0, smallTop = 0;
    const QFont bold = fitDigits(12, true, boldTop);
    const QFont small = fitDigits(10, false, smallTop);
    p.setPen(Qt::black);
    // The leftmost label sits close to the picture's edge: two of its gaps are a pixel
    // tighter, so that it stays whole and nearly centred under its line.
    centredLabel(p, bold, boldTop, 16, 100, QStringLiteral("1419"), img.width(), {1, 1});
    centredLabel(p, bold, boldTop, 95, 100, QStringLiteral("1420"), img.width());
    centredLabel(p, bold, boldTop, 164, 100, QStringLiteral("1421"), img.width());
    p.setPen(kRestLabelGrey);
    centredLabel(p, small, smallTop, 122, 119, QStringLiteral("1420, 406"), img.width());
    return img;
}

} // namespace pictures
