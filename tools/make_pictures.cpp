// Writes the program's built-in pictures into the folder given as the only argument: each at
// its own size and twice as fine for screens with more pixels per point, and the bitmaps also
// as PNG for the browser edition. Everything is made from fixed seeds and installed open fonts,
// so a rerun gives the same files and the committed assets can always be remade.
#include "kit.h"
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

bool writeJpeg(const QImage& img, const QString& path) {
    if (img.isNull())
        return false;
    QImageWriter writer(path, "jpeg");
    // Baseline, no progressive scans, libjpeg's default 2x2 chroma subsampling.
    writer.setQuality(90);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    return writer.write(img.convertToFormat(QImage::Format_RGB888));
}

// The desktop embeds the bitmap; the browser edition loads the same pixels as a PNG.
bool writeBitmapAndPng(const QImage& img, const QDir& out, const QString& name) {
    return kit::writeBmp24(img, out.filePath(name + QStringLiteral(".bmp"))) &&
           kit::writePng24(img, out.filePath(name + QStringLiteral(".png")));
}

bool writeAll(const QDir& out) {
    bool ok = writeBitmapAndPng(pictures::sky(1), out, QStringLiteral("sky")) &&
              writeBitmapAndPng(pictures::spectrumAxis(1), out, QStringLiteral("frequency_axis")) &&
              writeBitmapAndPng(pictures::credit(1), out, QStringLiteral("credit")) &&
              writeJpeg(pictures::infoPage(1), out.filePath(QStringLiteral("info.jpg"))) &&
              kit::writePng24(pictures::icon(32), out.filePath(QStringLiteral("icon.png"))) &&
              kit::writePng24(pictures::icon(256), out.filePath(QStringLiteral("icon-256.png")));
    // Twice as fine, for a scale or device pixel ratio above 1.
    ok = ok && kit::writePng24(pictures::sky(2), out.filePath(QStringLiteral("sky@2x.png"))) &&
         kit::writePng24(pictures::spectrumAxis(2),
                         out.filePath(QStringLiteral("frequency_axis@2x.png"))) &&
         kit::writePng24(pictures::credit(2), out.filePath(QStringLiteral("credit@2x.png"))) &&
         kit::writePng24(pictures::infoPage(2), out.filePath(QStringLiteral("info@2x.png")));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    // Off-screen platform: the generator needs fonts, not a display.
    int qtArgc = 3;
    char platformFlag[] = "-platform";
    char platformName[] = "offscreen";
    char* qtArgv[] = {argv[0], platformFlag, platformName, nullptr};
    QGuiApplication app(qtArgc, qtArgv);

    if (!kit::loadFonts()) {
        std::fprintf(stderr, "make_pictures: the Liberation fonts are not installed\n");
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", argv[1]);
        return 1;
    }
    if (!writeAll(out)) {
        std::fprintf(stderr, "make_pictures: writing into %s failed\n", argv[1]);
        return 1;
    }
    return 0;
}
