// The mass model's page in the real window: its sliders move by key, by touch and by a screen
// reader, each move reaching the chart's pixels, the value beside the slider and the figures;
// Escape goes back to the log's page.
#include "window_fixture.h"

#include "ui/qt/QtPaintBox.h"

#include <QAccessible>
#include <QFrame>
#include <QLineEdit>
#include <QPointingDevice>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>

#include <memory>

namespace {

// Both readers go through the form's controls, so the tests compare what the page holds and not
// the model's own numbers.
class MassModelWindow : public WindowTest {
protected:
    // The page is reached by way of the log's page, so the two clicks need this order; it is also
    // why Escape later lands on ProtocolPanel.
    void open() {
        start();
        click("ProtocolButton");
        click("MassModelButton");
    }
    [[nodiscard]] QImage chart() const {
        return form->Control<QtPaintBox>("MassChartPaintBox").Overlay();
    }
    [[nodiscard]] QString figures() const {
        return form->Control<QTextBrowser>("MassFiguresText").toPlainText();
    }
};

TEST_F(MassModelWindow, KeysMoveTheFocusedSliderAndTheChartFigureAndValueFollow) {
    open();
    ASSERT_TRUE(form->Control<QFrame>("MassModelPanel").isVisible());
    auto& slider = form->Control<QSlider>("MassToLightTrackBar");
    ASSERT_EQ(form->focusWidget(), &slider) << "the first slider takes the focus";
    // Taken before the first key, so each step below is compared with the starting state and not
    // with the step before it.
    const QImage before = chart();
    const QString figuresBefore = figures();

    struct Step {
        Qt::Key key;
        int position; // 0.1 + position * 0.01
        const char* shown;
    };
    // The steps build on each other on the one slider: Right ends at 41, PageUp goes ten further
    // to 51, and End reaches 290, which is 0.1 + 290 * 0.01 = 3.00. A changed start value or page
    // step shifts the expected positions.
    for (const Step step : {Step{Qt::Key_Right, 41, "0.51"}, Step{Qt::Key_PageUp, 51, "0.61"},
                            Step{Qt::Key_End, 290, "3.00"}, Step{Qt::Key_Home, 0, "0.10"}}) {
        QTest::keyClick(&slider, step.key);
        EXPECT_EQ(slider.value(), step.position);
        EXPECT_EQ(form->Control<QLineEdit>("MassToLightEdit").text(), QString(step.shown));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&slider);
        ASSERT_NE(accessible, nullptr);
        // A screen reader has to speak the figure shown beside the slider, "0.51", not the bare
        // position 41.
        EXPECT_EQ(accessible->text(QAccessible::Value), QString(step.shown));
        EXPECT_EQ(accessible->text(QAccessible::Name),
                  QStringLiteral("Masse-Leuchtkraft-Verhältnis Upsilon der Sterne"));
        EXPECT_NE(chart(), before) << "the chart's pixels changed";
        EXPECT_NE(figures(), figuresBefore);
    }
}

TEST_F(MassModelWindow, ATouchDragMovesTheHaloSlider) {
    open();
    auto& slider = form->Control<QSlider>("AsymptoticSpeedTrackBar");
    ASSERT_EQ(slider.value(), 0);
    const QImage before = chart();
    // The test owns the device; deleting it takes it off the window system's list.
    const std::unique_ptr<QPointingDevice> touch(QTest::createTouchDevice());
    // From the handle at the left end to the right end of the groove.
    const QPoint start(slider.mapTo(form.get(), QPoint(4, slider.height() / 2)));
    // Two pixels inside the right edge, so the finger is still over the slider when it lifts.
    const QPoint end(slider.mapTo(form.get(), QPoint(slider.width() - 2, slider.height() / 2)));
    QWidget* window = form->window();
    // Each temporary sequence sends its event when it is destroyed at the end of its statement, so
    // press, move and release arrive as three separate events. The points are in the window's
    // coordinates because the window is the widget passed along.
    QTest::touchEvent(window, touch.get()).press(0, window->mapFrom(form.get(), start), window);
    QTest::touchEvent(window, touch.get()).move(0, window->mapFrom(form.get(), end), window);
    QTest::touchEvent(window, touch.get()).release(0, window->mapFrom(form.get(), end), window);
    // A lower bound only, since the exact end value depends on the widths of the groove and the
    // handle.
    EXPECT_GT(slider.value(), 200);
    // One slider position is one km/s, so the state must equal the position without any
    // conversion.
    EXPECT_EQ(form->Form().State().MassModel.Parameters.AsymptoticSpeedKms, slider.value());
    EXPECT_NE(chart(), before);
}

TEST_F(MassModelWindow, AScreenReaderSetsTheValueAsAUserWould) {
    open();
    auto& slider = form->Control<QSlider>("CoreRadiusTrackBar");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&slider);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->valueInterface(), nullptr);
    // The interface takes the slider's position, not kiloparsecs; the state then has to hold the
    // converted 2.0.
    accessible->valueInterface()->setCurrentValue(15); // 0.5 + 15 * 0.1 kpc
    EXPECT_DOUBLE_EQ(form->Form().State().MassModel.Parameters.CoreRadiusKpc, 2.0);
    // The number and its unit are joined by a no-break space; an ordinary space would fail the
    // comparison.
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("2.0\u00a0kpc"));
}

TEST_F(MassModelWindow, EscapeAndZurueckGoBackToTheLogPage) {
    open();
    QTest::keyClick(form->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form->Control<QFrame>("MassModelPanel").isVisible());
    EXPECT_TRUE(form->Control<QFrame>("ProtocolPanel").isVisible());
    // The focus returns to the button that opened the page, so a keyboard user carries on from
    // there.
    EXPECT_EQ(form->focusWidget(), &form->Control<QPushButton>("MassModelButton"));
    click("MassModelButton");
    click("MassModelBackButton");
    EXPECT_FALSE(form->Control<QFrame>("MassModelPanel").isVisible());
}

} // namespace
