// Writes the program's built-in pictures into the folder given as the only argument.
// Everything is made from fixed seeds and installed open fonts, so a rerun gives the same
// files and the committed assets can always be remade.
#include "kit.h"
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

bool writeJpeg(const QImage& img, const QString& path) {
    QImageWriter writer(path, "jpeg");
    // Baseline, no progressive scans, libjpeg's default 2x2 chroma subsampling.
    writer.setQuality(90);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    return writer.write(img.convertToFormat(QImage::Format_RGB888));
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
    const bool ok = kit::writeBmp24(pictures::sky(), out.filePath("sky.bmp")) &&
                    kit::writeBmp24(pictures::spectrumAxis(), out.filePath("frequency_axis.bmp")) &&
                    kit::writeBmp24(pictures::credit(), out.filePath("credit.bmp")) &&
                    writeJpeg(pictures::infoPage(), out.filePath("info.jpg")) &&
                    kit::writePng24(pictures::icon(32), out.filePath("icon.png")) &&
                    kit::writePng24(pictures::icon(256), out.filePath("icon-256.png"));
    if (!ok) {
        std::fprintf(stderr, "make_pictures: writing into %s failed\n", argv[1]);
        return 1;
    }
    return 0;
}
