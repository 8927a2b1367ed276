// The frequency axis under the spectrum trace. Lines and rows are fixed by the trace mapping;
// labels are set in Liberation Sans without antialiasing so they stay inside their rows.
#include "kit.h"
#include "pictures.h"
#include "ui/form/drawing/picture_geometry.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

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
    QImage probe(400, 100, QImage::Format_RGB888);
    probe.fill(Qt::white);
    {
        QPainter p(&probe);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(10, 70, QStringLiteral("0123456789"));
    }
    QRect ink;
    for (int y = 0; y < probe.height(); ++y)
        for (int x = 0; x < probe.width(); ++x)
            if (probe.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink.translated(0, -70); // relative to the baseline
}

// The largest size whose digits are exactly `height` rows high.
QFont fitDigits(int height, bool bold, int& topOffset) {
    for (int size = 3 * height; size > height / 2; --size) {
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

// Columns of ink of the text relative to the drawing position, measured by drawing it.
std::pair<int, int> inkColumns(const QFont& f, const QString& text) {
    QImage probe(400, 100, QImage::Format_RGB888);
    probe.fill(Qt::white);
    {
        QPainter p(&probe);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(20, 70, text);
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

// Centres the ink (not the advance, which leaves room beside a narrow "1") under the block of
// the 1x column, moved inwards only as far as needed to stay whole inside the picture.
void centredLabel(QPainter& p, const kit::Scale& scale, const QFont& f, int topOffset, int column,
                  int top, const QString& text, int pictureWidth) {
    const auto [left, right] = inkColumns(f, text);
    const double inkMiddle = (left + right) / 2.0;
    int x = static_cast<int>(std::floor(scale.out(column) - inkMiddle));
    x = std::max(x, -left);
    x = std::min(x, pictureWidth - 1 - right);
    p.setFont(f);
    p.drawText(x, scale.first(top) - topOffset, text);
}

} // namespace

namespace pictures {

QImage spectrumAxis(int factor) {
    namespace spectrum = geometry::spectrum;
    const kit::Scale scale{factor};
    QImage img(spectrum::Width * factor, spectrum::Height * factor, QImage::Format_RGB888);
    img.fill(Qt::white);
    for (int y = 1; y <= 114; ++y)
        kit::setBlock(img, scale, spectrum::RestColumn, y, kRestGrey);
    // The lines stand where the trace puts their frequencies.
    struct Mark {
        int column;
        const char* label;
    };
    const Mark marks[] = {{spectrum::Column1419MHz, "1419"},
                          {spectrum::Column1420MHz, "1420"},
                          {spectrum::Column1421MHz, "1421"}};
    for (const Mark& m : marks)
        for (int y = 0; y <= 94; ++y)
            kit::setBlock(img, scale, m.column, y, Qt::black);
    for (int y : {spectrum::AxisTopRow, spectrum::AxisBottomRow})
        for (int x = 0; x < spectrum::Width; ++x)
            kit::setBlock(img, scale, x, y, Qt::black);

    QPainter p(&img);
    int boldTop = 0, smallTop = 0;
    const QFont bold = fitDigits(12 * factor, true, boldTop);
    const QFont small = fitDigits(10 * factor, false, smallTop);
    p.setPen(Qt::black);
    for (const Mark& m : marks)
        centredLabel(p, scale, bold, boldTop, m.column, 100, QString::fromLatin1(m.label),
                     img.width());
    p.setPen(kRestLabelGrey);
    centredLabel(p, scale, small, smallTop, spectrum::RestColumn, 119, QStringLiteral("1420,406"),
                 img.width());
    return img;
}

} // namespace pictures
