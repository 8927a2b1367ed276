// The timer redraws only the spectrum; "Info", "Zurück" and "Ende".
#include "window_fixture.h"

#include "model/spectrum.h"
#include "ui/qt/QtUpDown.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Timer = WindowTest;

// The tests in this file drive the real window through its fixture and judge it by control texts,
// grabbed pixels and the noise seed. Here the handler is called directly after one step from 18 to
// 19. The seed must have advanced by exactly 215 draws, one spectrum's worth, which also catches a
// tick that draws twice.
TEST_F(Timer, TickRedrawsTheSpectrumWithFreshNoiseAndNothingElse) {
    start();
    clickNext();
    const QStringList texts{
        form->Control<QLineEdit>("Edit1").text(), form->Control<QLineEdit>("Edit2").text(),
        form->Control<QLineEdit>("Edit3").text(), form->Control<QLineEdit>("Edit4").text()};
    // Both pictures and the seed are taken before the tick, since they are the baseline for the
    // comparisons after it.
    const QImage spectrumBefore = grabSpectrum();
    const QImage skyBefore = grabSky();
    const std::uint32_t seed = form->Form().State().Noise.Seed();

    form->Form().Timer1Timer();

    EXPECT_EQ(form->Form().State().Noise.Seed(), SeedAfterDraws(seed, 215));
    EXPECT_EQ(form->Form().State().Position, 19);
    EXPECT_EQ(form->Control<QtUpDown>("UpDown1").Position(), 19);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ((QStringList{form->Control<QLineEdit>("Edit1").text(),
                           form->Control<QLineEdit>("Edit2").text(),
                           form->Control<QLineEdit>("Edit3").text(),
                           form->Control<QLineEdit>("Edit4").text()}),
              texts);
    EXPECT_NE(grabSpectrum(), spectrumBefore) << "new noise";
    EXPECT_EQ(grabSky(), skyBefore);
}

TEST_F(Timer, RunsEvery200ms) {
    start();
    EXPECT_EQ(form->Control<QTimer>("Timer1").interval(), 200);
    EXPECT_TRUE(form->Control<QTimer>("Timer1").isActive());
    const std::uint32_t seed = form->Form().State().Noise.Seed();
    // qWait keeps the event loop running, without which the timer could not fire. 450 ms has room
    // for ticks at about 200 and 400 ms, and one is enough to change the seed.
    QTest::qWait(450);
    EXPECT_NE(form->Form().State().Noise.Seed(), seed);
}

using Pages = WindowTest;

TEST_F(Pages, InfoCoversEverythingAndZurueckBringsTheBeamBackAtOnce) {
    start();
    click("Button1");
    ASSERT_TRUE(form->Control<QFrame>("Panel3").isVisible());
    QImage shown = grabWindow();
    EXPECT_EQ(shown.pixel(10, 10), qRgb(52, 103, 103)) << "the teal panel";
    EXPECT_EQ(shown.pixel(1020, 300), qRgb(52, 103, 103)) << "over the group boxes too";
    EXPECT_NE(shown.pixel(308, 105), RedPixel) << "the beam is hidden";
    EXPECT_EQ(shown.pixel(1030, 300), qRgb(128, 128, 128)) << "window colour beyond the panel";

    // Drawing while the page is shown stays invisible.
    form->Form().DrawBeam();
    // A tick draws as well, so both drawing paths are tried while the panel covers the window.
    form->Form().Timer1Timer();
    shown = grabWindow();
    EXPECT_NE(shown.pixel(308, 105), RedPixel);

    click("Button3");
    EXPECT_FALSE(form->Control<QFrame>("Panel3").isVisible());
    // No tick is run between the click and this grab, and a tick leaves the sky alone anyway, so
    // the beam has to be back from the click itself.
    EXPECT_EQ(grabSky().pixel(308, 105), RedPixel);
}

TEST_F(Pages, EndeClosesTheWindow) {
    start();
    click("Button2");
    EXPECT_FALSE(form->isVisible());
}

// Focus is put on Edit1 first, because the order is recorded from there. Eight Tab presses then
// give nine names with the starting one. Edit4 comes before Edit3 in the expected order, so the
// names' numbers are no guide to it.
TEST_F(Pages, TabVisitsTheEditsThenTheButtonsAndSelectsAnEditsText) {
    start();
    form->Control<QLineEdit>("Edit1").setFocus();
    std::vector<QString> order{form->focusWidget()->objectName()};
    for (int i = 0; i < 8; ++i) {
        // The focus widget is asked for again on each round, as the key must go to whichever
        // control the previous Tab reached.
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        order.push_back(form->focusWidget()->objectName());
    }
    // "Protokoll" sits between "Info" and "Ende"; "Messwert übernehmen" follows the telescope
    // control.
    EXPECT_EQ(order,
              (std::vector<QString>{"Edit1", "Edit2", "Edit4", "Edit3", "Button1", "ProtocolButton",
                                    "Button2", "UpDown1", "RecordButton"}));
    // A line edit selects its text when focus arrives by Tab, so the reason must be passed. The
    // loop left the focus on RecordButton, which makes this a real change of focus.
    form->Control<QLineEdit>("Edit1").setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form->Control<QLineEdit>("Edit1").selectedText(),
              form->Control<QLineEdit>("Edit1").text());
    EXPECT_TRUE(form->Control<QLineEdit>("Edit1").isReadOnly());
}

} // namespace
