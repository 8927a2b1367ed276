// The frequency axis under the spectrum trace. Lines and rows are fixed by the trace mapping;
// labels are set in Liberation Sans without antialiasing so they stay inside their rows.
#include "kit.h"
#include "pictures.h"

#include <QFont>
#include <QPainter>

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

void centredLabel(QPainter& p, const QFont& f, int topOffset, int centreX, int top,
                  const QString& text) {
    p.setFont(f);
    const int width = p.fontMetrics().horizontalAdvance(text);
    p.drawText(centreX - width / 2, top - topOffset, text);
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
    centredLabel(p, bold, boldTop, 16, 100, QStringLiteral("1419"));
    centredLabel(p, bold, boldTop, 95, 100, QStringLiteral("1420"));
    centredLabel(p, bold, boldTop, 164, 100, QStringLiteral("1421"));
    p.setPen(kRestLabelGrey);
    centredLabel(p, small, smallTop, 122, 119, QStringLiteral("1420, 406"));
    return img;
}

} // namespace pictures
