// What a paint box shows on screen after a drawing, read from the window's backing store: only
// the area the canvas asks to have repainted reaches the screen, so that area must hold every
// pixel drawn, whichever way a line runs.
#include "ui/qt/QtPaintBox.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <sstream>

namespace {

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb White = 0xFFFFFFFF;

class CanvasOnScreen : public testing::Test {
protected:
    void SetUp() override {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::white);
        window.setPalette(palette);
        window.resize(60, 40);
        box.setGeometry(0, 0, 60, 40);
        window.show();
        QApplication::processEvents();
        // The drawing below reaches the screen only through the repaint it asks for.
        box.Refresh();
        box.Canvas().Pen.Color = vcl::clRed;
    }

    // Pixels where the screen differs from white with the drawing over it.
    std::string differences() {
        const QImage shown = window.screen()
                                 ->grabWindow(window.winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        const QImage& drawn = box.Overlay();
        std::ostringstream out;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb expected = drawn.pixel(x, y) == Red ? Red : White;
                if (shown.pixel(x, y) != expected)
                    out << "(" << x << "," << y << ") ";
            }
        return out.str();
    }

    QWidget window;
    QtPaintBox box{&window};
};

TEST_F(CanvasOnScreen, LinesRunningUpOrLeftShowTheirFirstPixel) {
    vcl::TCanvas& canvas = box.Canvas();
    canvas.MoveTo(40, 30);
    canvas.LineTo(10, 5); // up and to the left
    canvas.MoveTo(20, 35);
    canvas.LineTo(50, 8); // up and to the right
    canvas.MoveTo(55, 2);
    canvas.LineTo(45, 20); // down and to the left
    QApplication::processEvents();
    ASSERT_EQ(box.Overlay().pixel(40, 30), Red);
    EXPECT_EQ(differences(), "");
}

TEST_F(CanvasOnScreen, AnEllipseShowsWhole) {
    box.Canvas().Brush.Color = vcl::clRed;
    box.Canvas().Ellipse(10, 10, 26, 22);
    QApplication::processEvents();
    ASSERT_EQ(box.Overlay().pixel(18, 16), Red);
    EXPECT_EQ(differences(), "");
}

} // namespace
