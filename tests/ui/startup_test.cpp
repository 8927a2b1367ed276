// What the user sees right after start-up.
#include "window_fixture.h"

#include "model/spectrum.h"
#include "ui/qt/QtUpDown.h"

#include <golden_readings.h>

#include <QFrame>
#include <QLineEdit>
#include <QTimer>

namespace {

using StartUp = WindowTest;

TEST_F(StartUp, ShowsTheReadingsOfPosition18AndFocusesTheUpDownControl) {
    start();
    // Position 18 is where the window starts, so each edit field must show the golden table's text
    // for that row exactly, character for character.
    const golden::Readings& expected = golden::At(18);
    EXPECT_EQ(form->Control<QLineEdit>("Edit1").text().toStdString(), expected.Edit1);
    EXPECT_EQ(form->Control<QLineEdit>("Edit2").text().toStdString(), expected.Edit2);
    EXPECT_EQ(form->Control<QLineEdit>("Edit3").text().toStdString(), expected.Edit3);
    EXPECT_EQ(form->Control<QLineEdit>("Edit4").text().toStdString(), expected.Edit4);
    EXPECT_EQ(form->Form().State().Position, 18);
    EXPECT_EQ(form->focusWidget(), &form->Control<QtUpDown>("UpDown1"));
    EXPECT_TRUE(form->isMaximized());
    EXPECT_FALSE(form->Control<QFrame>("Panel3").isVisible());
    EXPECT_EQ(form->windowTitle(), "Messung der Rotationsgeschwindigkeiten der Galaxie NGC3198");
    EXPECT_FALSE(form->windowIcon().isNull());
}

TEST_F(StartUp, DrawsTheBeamAtColumn308AndTheSpectrumPeakAtChannel181) {
    start();
    const QImage sky = grabSky();
    const auto spot = ColumnsWithColour(sky, 105, RedPixel);
    ASSERT_FALSE(spot.empty());
    // The spot is 16 columns wide and reaches one column further left than right of its centre:
    // 308 - 8 = 300 and 308 + 7 = 315.
    EXPECT_EQ(spot.front(), 300);
    EXPECT_EQ(spot.back(), 315);

    // The peak is the highest point of the trace: channel c at column c - 10.
    const QImage spectrum = grabSpectrum();
    // Starting at the image height makes a picture without blue fail the row check below, just as
    // column -1 fails the column check.
    int topRow = spectrum.height();
    int topColumn = -1;
    // The break leaves only the inner loop; the test of topColumn in this condition then ends the
    // scan, so the first blue pixel from the top left is kept.
    for (int y = 0; y < spectrum.height() && topColumn < 0; ++y)
        for (int x = 0; x < spectrum.width(); ++x)
            if (spectrum.pixel(x, y) == BluePixel) {
                topRow = y;
                topColumn = x;
                break;
            }
    EXPECT_EQ(topColumn, 181 - 10);
    EXPECT_LE(topRow, 86 - 56);
}

TEST_F(StartUp, RunsTheFirstUpdateExactlyOnce) {
    form = std::make_unique<MainWindow>();
    // Only the activation may draw here: on a busy machine a tick could fall due meanwhile.
    form->Control<QTimer>("Timer1").stop();
    form->Scaler().ActualPixels();
    form->showMaximized();
    QApplication::processEvents();
    const std::uint32_t afterStart = form->Form().State().Noise.Seed();
    // The seed serves as a counter of random draws: from 0, one spectrum takes 215 of them, so a
    // second update would leave a different seed.
    EXPECT_EQ(afterStart, SeedAfterDraws(0, 215)) << "one spectrum drawn by the first update";
    form->hide();
    form->showMaximized();
    form->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(form->Form().State().Noise.Seed(), afterStart)
        << "showing it again is no new first activation";
}

TEST_F(StartUp, ATimerTickBeforeTheFirstUpdateDrawsNothing) {
    form = std::make_unique<MainWindow>(); // created, not yet shown
    // The handler is called directly, without running the event loop, so nothing can show or
    // activate the window first. Position 0 and seed 0 are the values from before the first
    // update.
    form->Form().Timer1Timer();
    EXPECT_EQ(form->Form().State().Position, 0);
    EXPECT_EQ(form->Form().State().Noise.Seed(), 0U);
    EXPECT_TRUE(form->Control<QLineEdit>("Edit1").text().isEmpty());
}

TEST_F(StartUp, AWindowStartedMinimisedUpdatesWhenRestored) {
    form = std::make_unique<MainWindow>();
    form->showMinimized();
    QApplication::processEvents();
    // Position 0 means the first update is still due; the change to 18 after restoring shows that
    // it was postponed, not lost.
    EXPECT_EQ(form->Form().State().Position, 0);
    form->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(form->Form().State().Position, 18);
    EXPECT_EQ(form->Control<QLineEdit>("Edit1").text().toStdString(), golden::At(18).Edit1);
}

TEST_F(StartUp, AnotherWindowMadeAndDestroyedFirstLeavesThisOneWorking) {
    form = std::make_unique<MainWindow>();
    // The second window exists together with the first and is destroyed at once, before the first
    // is ever shown.
    std::make_unique<MainWindow>().reset(); // leaves no form behind for the first window
    form->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(form->Control<QLineEdit>("Edit1").text().toStdString(), golden::At(18).Edit1);
    EXPECT_EQ(form->focusWidget(), &form->Control<QtUpDown>("UpDown1"));
}

} // namespace
