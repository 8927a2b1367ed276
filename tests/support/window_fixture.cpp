/*
 * Drives a real main window for the tests. A test calls start or startFitted first; either one
 * creates and shows the window and runs the pending events, and until then `form` is empty and the
 * grabs and clicks have nothing to work on. Clicks are mouse events sent to widgets found by form
 * name, and the sky and spectrum pictures are cut out of one grab of the whole window.
 */
#include "window_fixture.h"

#include "model/spectrum.h"
#include "ui/qt/QtPaintBox.h"
#include "ui/qt/QtUpDown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QToolButton>

void WindowTest::SetUp() {
    // The expected texts are written with "."; the machine's own locale may differ.
    QLocale::setDefault(QLocale::c());
}

void WindowTest::TearDown() {
    form.reset();
    QLocale::setDefault(QLocale::c());
}

void WindowTest::start() {
    form = std::make_unique<MainWindow>();
    // The classic look, pixel for pixel: 100 %, at the client area's top-left corner.
    form->Scaler().ActualPixels();
    form->showMaximized();
    QApplication::processEvents();
}

void WindowTest::startFitted() {
    form = std::make_unique<MainWindow>();
    form->showMaximized();
    QApplication::processEvents();
}

QImage WindowTest::grabWindow() const {
    // One fixed format, so pixels compare directly with QRgb values: opaque red reads as
    // 0xFFFF0000.
    return form->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage WindowTest::grabSky() const {
    // Fixed window coordinates, so this relies on the 100 % scale that start() sets.
    return grabWindow().copy(0, 0, 800, 720);
}

QImage WindowTest::grabSpectrum() const {
    const QtPaintBox& spectrum = form->Control<QtPaintBox>("PaintBox2");
    // Mapped into window coordinates, so the cut-out follows the control wherever the scale puts
    // it.
    const QPoint origin = spectrum.mapTo(form.get(), QPoint(0, 0));
    return grabWindow().copy(QRect(origin, spectrum.size()));
}

void WindowTest::clickNext() const {
    QTest::mouseClick(form->Control<QtUpDown>("UpDown1").NextButton(), Qt::LeftButton);
}

void WindowTest::clickPrev() const {
    QTest::mouseClick(form->Control<QtUpDown>("UpDown1").PrevButton(), Qt::LeftButton);
}

void WindowTest::click(const char* formName) const {
    QTest::mouseClick(&form->Control<QAbstractButton>(formName), Qt::LeftButton);
}

std::uint32_t SeedAfterDraws(std::uint32_t seed, int draws) {
    model::RandomGenerator generator(seed);
    for (int i = 0; i < draws; ++i)
        generator.RandomBelow(7);
    return generator.Seed();
}

std::vector<int> ColumnsWithColour(const QImage& image, int row, QRgb colour) {
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, row) == colour)
            columns.push_back(x);
    return columns;
}
