// The zoom keys and full screen: Ctrl+1 shows the classic 100 %, Ctrl+0 fits the window again,
// Ctrl+Plus and Ctrl+Minus step; clicks and the drawings follow the scale.
#include "window_fixture.h"

#include "ui/form/FormZoom.h"
#include "ui/qt/QtUpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// Sends real key and mouse input to the fitted window and checks the scale, the origin, the
// widgets' places and the drawn pixels that result. SetUp shows and activates the window first,
// and press handles pending events before it returns, so a test can look at the new state straight
// away. The last test needs no window and checks only the rectangle arithmetic of
// MainWindow::FitInto.
class ZoomKeys : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        startFitted();
        form->activateWindow();
        // Shortcuts act only in the active window. A failure here is fatal, and googletest then
        // skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The key goes to the window handle and not to a chosen widget, so it takes the route of real
    // keyboard input whichever control has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) const {
        QTest::keyClick(form->windowHandle(), key, modifiers);
        QApplication::processEvents();
    }

    // Maps through all parents up to the form, so nested widgets can be compared in window
    // coordinates.
    [[nodiscard]] QRect placed(const QWidget* widget) const {
        return {widget->mapTo(form.get(), QPoint(0, 0)), widget->size()};
    }
};

TEST_F(ZoomKeys, TheWindowStartsFittedAndCentred) {
    // The window tests' screen is 1280 x 1024: the width decides.
    const zoom::Placement expected = zoom::FormZoom().PlaceIn(form->width(), form->height());
    // The literal ratio, about 1.2488, ties the scale to a known number, as the other expectations
    // come from FormZoom itself.
    EXPECT_DOUBLE_EQ(form->Scaler().Scale(), 1280.0 / 1025);
    EXPECT_EQ(form->Scaler().Origin(), QPoint(expected.left, expected.top));
    EXPECT_GT(expected.top, 0);
    // The width is the difference of two scaled edges, not a scaled 225, so that edges shared by
    // neighbours land on the same pixel. Only the top gets an offset, since the form fills the
    // width.
    EXPECT_EQ(placed(&form->Control<QGroupBox>("GroupBox1")),
              QRect(zoom::ScaledEdge(794, expected.scale), expected.top,
                    zoom::ScaledEdge(1019, expected.scale) - zoom::ScaledEdge(794, expected.scale),
                    zoom::ScaledEdge(201, expected.scale)));
    EXPECT_EQ(form->Control<QLabel>("Label1").font().pixelSize(),
              zoom::ScaledPixelSize(13, expected.scale));
}

TEST_F(ZoomKeys, CtrlOneShowsActualPixelsAndCtrlZeroFitsAgain) {
    press(Qt::Key_1);
    EXPECT_DOUBLE_EQ(form->Scaler().Scale(), 1.0);
    EXPECT_EQ(placed(&form->Control<QGroupBox>("GroupBox1")), QRect(794, 0, 225, 201));
    EXPECT_EQ(form->Control<QLabel>("Label1").font().pixelSize(), 13);
    EXPECT_EQ(grabSky().pixel(308, 105), RedPixel) << "the beam is drawn again at once";
    press(Qt::Key_0);
    EXPECT_DOUBLE_EQ(form->Scaler().Scale(), 1280.0 / 1025);
}

TEST_F(ZoomKeys, PlusAndMinusStepFromTheScaleShown) {
    // From the fitted 1.2488 the step goes to 1.5, passing over 1.25, which is barely larger than
    // what is shown. Two steps down then lead through 1.25 to 1.1.
    press(Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(form->Scaler().Scale(), 1.5);
    EXPECT_EQ(form->Scaler().Origin(), QPoint(0, 0)) << "a chosen zoom keeps the top-left corner";
    press(Qt::Key_Minus);
    press(Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(form->Scaler().Scale(), 1.1);
    press(Qt::Key_Equal); // Ctrl+= where plus needs Shift
    EXPECT_DOUBLE_EQ(form->Scaler().Scale(), 1.25);
}

TEST_F(ZoomKeys, F11SwitchesFullScreenOnAndOff) {
    press(Qt::Key_F11, Qt::NoModifier);
    EXPECT_TRUE(form->isFullScreen());
    press(Qt::Key_F11, Qt::NoModifier);
    EXPECT_FALSE(form->isFullScreen());
    // Leaving full screen must return to the maximised window, not to its normal size.
    EXPECT_TRUE(form->isMaximized());
}

TEST_F(ZoomKeys, AClickOnTheScaledArrowStepsAndTheSpotMovesToItsScaledPlace) {
    // Plus alone would jump from the fitted scale to 1.5, so 1.25 is reached by going down first.
    press(Qt::Key_Minus); // from the fitted 124.9 % to 110 %
    press(Qt::Key_Plus);  // and up to 125 %
    ASSERT_DOUBLE_EQ(form->Scaler().Scale(), 1.25);
    const QToolButton* next = form->Control<QtUpDown>("UpDown1").NextButton();
    // Clicking the window at the mapped point lets the arrow's actual place on screen decide
    // whether it is hit.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                      next->mapTo(form.get(), next->rect().center()));
    QApplication::processEvents();
    EXPECT_EQ(form->Form().State().Position, 19);
    // Position 19: the spot's middle at column 317, row 105, on a grid of 1.25 pixels.
    const QImage shown = grabWindow();
    // The half aims at the middle of the design pixel: 317.5 and 105.5 times 1.25 give column 396
    // and row 131. No origin is added, because a chosen zoom starts at the top-left corner.
    EXPECT_EQ(shown.pixel(static_cast<int>(317.5 * 1.25), static_cast<int>(105.5 * 1.25)),
              RedPixel);
    // The old middle, column 385, is only 11 pixels from the new one, so the probe goes 8 further
    // left to 377, on the side away from the new spot.
    EXPECT_NE(shown.pixel(static_cast<int>(308.5 * 1.25) - 8, static_cast<int>(105.5 * 1.25)),
              RedPixel)
        << "the old spot is gone";
}

TEST(WindowPlacement, TheDesignGeometryIsMovedAndShrunkOntoTheScreen) {
    const QRect available(0, 0, 1280, 720);
    EXPECT_EQ(MainWindow::FitInto(QRect(60, 199, 1090, 1218), available), QRect(60, 0, 1090, 720));
    // The width shrinks to 1024, which forces the left edge to 0. The height fits, but 199 + 1218
    // = 1417 is 17 past the bottom, so the top moves up to 182.
    EXPECT_EQ(MainWindow::FitInto(QRect(60, 199, 1090, 1218), QRect(0, 0, 1024, 1400)),
              QRect(0, 182, 1024, 1218));
    EXPECT_EQ(MainWindow::FitInto(QRect(60, 199, 400, 300), available), QRect(60, 199, 400, 300))
        << "a window that fits stays where it is";
    // The available area need not start at zero: the left edge moves from 60 to 100, and the
    // height is cut to 724 with the top at 44.
    EXPECT_EQ(MainWindow::FitInto(QRect(60, 199, 1090, 1218), QRect(100, 44, 1366, 724)),
              QRect(100, 44, 1090, 724));
}

} // namespace
