// Everything from the keyboard: the Tab order with the up-down control first, stepping with the
// arrow keys, Return and Space on buttons, and the info page that keeps the covered controls out
// of reach.
#include "window_fixture.h"

#include "ui/qt/InertWidget.h"
#include "ui/qt/QtUpDown.h"

#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace {

// The tests start with the window active and read the result of a key from three places: the
// object name of the focused widget, the visibility of Panel3 and the position in the form's
// state.
class Keyboard : public WindowTest {
protected:
    // Keys go to the window, as the user's would, and on to whatever has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        // The key goes to the window and not to a widget, so Qt itself picks the receiver from the
        // focus. Sending it to a widget would skip the very routing these tests look at.
        QTest::keyClick(form->windowHandle(), key, modifiers);
        QApplication::processEvents();
    }

    // Whether the up-down control shows its focus frame.
    [[nodiscard]] bool upDownMarked() const {
        // Two opposite corners stand for the whole frame. The last pixel is taken from the image's
        // own size, which also holds where the grab has more pixels than the widget has units.
        const QImage shown = form->Control<QtUpDown>("UpDown1").grab().toImage();
        return shown.pixel(0, 0) == QtUpDown::FocusMarkColour.rgb() &&
               shown.pixel(shown.width() - 1, shown.height() - 1) ==
                   QtUpDown::FocusMarkColour.rgb();
    }

    [[nodiscard]] QString focused() const {
        // Without a focused widget the name is empty, so a comparison fails with a readable text
        // instead of reading through a null pointer.
        return form->focusWidget() == nullptr ? QString() : form->focusWidget()->objectName();
    }

    // The focus after each of `count` presses of Tab.
    std::vector<QString> tabThrough(int count) {
        std::vector<QString> seen;
        for (int i = 0; i < count; ++i) {
            // The name is noted after the press, so the list begins with the control after the one
            // that had the focus.
            press(Qt::Key_Tab);
            seen.push_back(focused());
        }
        return seen;
    }

    void SetUp() override {
        WindowTest::SetUp();
        start();
        form->activateWindow();
        // Activation arrives from the window system some time after the request, and a widget has
        // the keyboard focus only while its window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

TEST_F(Keyboard, TheUpDownComesFirstAndStepsWithTheArrowKeysWhenTabbedBackTo) {
    EXPECT_EQ(focused(), "UpDown1");
    EXPECT_TRUE(upDownMarked()) << "the focus is marked";
    // Nine presses go once round: eight other controls, then UpDown1 again as the ninth entry.
    EXPECT_EQ(tabThrough(9),
              (std::vector<QString>{"RecordButton", "Edit1", "Edit2", "Edit4", "Edit3", "Button1",
                                    "ProtocolButton", "Button2", "UpDown1"}));
    // Right and Up both step forwards, from 18 to 20.
    press(Qt::Key_Right);
    press(Qt::Key_Up);
    EXPECT_EQ(form->Form().State().Position, 20);
    EXPECT_EQ(form->Control<QLineEdit>("Edit1").text(), "2.25");
    press(Qt::Key_Tab);
    EXPECT_FALSE(upDownMarked());
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still held. The Left after
    // it steps from 20 back to 19, which shows that the focus really returned.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Left);
    EXPECT_EQ(form->Form().State().Position, 19);
}

TEST_F(Keyboard, TheInfoPageKeepsTheFocusAmongItsOwnControlsUntilEscape) {
    form->Control<QPushButton>("Button1").setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    ASSERT_TRUE(form->Control<QFrame>("Panel3").isVisible());
    EXPECT_EQ(focused(), "Button3") << "\"Info\" moves the focus to \"Zurück\"";
    // Button3 is the only stop left, so each Tab wraps round to the same button.
    for (const QString& name : tabThrough(8))
        EXPECT_EQ(name, "Button3") << "no Tab reaches a covered control";
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "Button3");
    // Arrow keys neither step nor move the focus to a covered control.
    press(Qt::Key_Right);
    EXPECT_EQ(form->Form().State().Position, 18);
    EXPECT_EQ(focused(), "Button3");

    // Escape hides the page and puts the focus on UpDown1, not on Button1, which had opened the
    // page. The Right further down therefore steps to 19 without any Tab before it.
    press(Qt::Key_Escape);
    EXPECT_FALSE(form->Control<QFrame>("Panel3").isVisible());
    EXPECT_EQ(focused(), "UpDown1");
    EXPECT_EQ(grabSky().pixel(308, 105), RedPixel) << "the beam is back";
    press(Qt::Key_Right);
    EXPECT_EQ(form->Form().State().Position, 19);
    // Escape away from the info page changes nothing.
    press(Qt::Key_Escape);
    EXPECT_FALSE(form->Control<QFrame>("Panel3").isVisible());
    EXPECT_EQ(focused(), "UpDown1");
}

TEST_F(Keyboard, InfoTabSpaceNeverEndsTheProgram) {
    form->Control<QPushButton>("Button1").setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    // Tab has left the focus on Button3, so this Space closes the page. Had it reached Button2,
    // the window would be gone.
    press(Qt::Key_Space);
    EXPECT_TRUE(form->isVisible()) << "the covered \"Ende\" was pressed";
    EXPECT_FALSE(form->Control<QFrame>("Panel3").isVisible()) << "Space pressed \"Zurück\"";
    EXPECT_EQ(focused(), "UpDown1");
}

TEST_F(Keyboard, ReturnAndSpacePressAFocusedButton) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // Set anew in each round, because closing the page leaves the focus on UpDown1. The first
        // press then opens the page and moves the focus to Button3, which takes the second press
        // of the same key.
        form->Control<QPushButton>("Button1").setFocus(Qt::TabFocusReason);
        press(key);
        EXPECT_TRUE(form->Control<QFrame>("Panel3").isVisible()) << key;
        press(key);
        EXPECT_FALSE(form->Control<QFrame>("Panel3").isVisible()) << key;
    }
    // This comes last, since the window is hidden afterwards and can take no more keys.
    form->Control<QPushButton>("Button2").setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_FALSE(form->isVisible()) << "Return on \"Ende\" ends the program";
}

TEST_F(Keyboard, CoveredControlsIgnoreKeysAndClicksSentStraightToThem) {
    form->Control<QPushButton>("Button1").click();
    ASSERT_TRUE(IsWidgetInert(&form->Control<QGroupBox>("GroupBox3")));
    // These events name their receiver and need no focus, so a missing focus alone wouldn't hold
    // them back. The covered control itself has to be inert.
    QTest::keyClick(&form->Control<QPushButton>("Button2"), Qt::Key_Space);
    QTest::keyClick(&form->Control<QPushButton>("Button2"), Qt::Key_Return);
    click("Button2");
    EXPECT_TRUE(form->isVisible());
    QTest::mouseClick(form->Control<QtUpDown>("UpDown1").NextButton(), Qt::LeftButton);
    QTest::keyClick(&form->Control<QtUpDown>("UpDown1"), Qt::Key_Right);
    EXPECT_EQ(form->Form().State().Position, 18);
    for (QWidget* covered : {static_cast<QWidget*>(&form->Control<QtUpDown>("UpDown1")),
                             static_cast<QWidget*>(&form->Control<QLineEdit>("Edit1")),
                             static_cast<QWidget*>(&form->Control<QLineEdit>("Edit3")),
                             static_cast<QWidget*>(&form->Control<QPushButton>("Button2"))})
        EXPECT_EQ(covered->focusPolicy(), Qt::NoFocus) << covered->objectName().toStdString();

    // Back on the measurement view everything works again, with its old focus policies.
    form->Control<QPushButton>("Button3").click();
    EXPECT_EQ(form->Control<QLineEdit>("Edit1").focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(form->Control<QtUpDown>("UpDown1").focusPolicy(), Qt::StrongFocus);
    // The same click that left the position at 18 while the page was open now steps to 19.
    QTest::mouseClick(form->Control<QtUpDown>("UpDown1").NextButton(), Qt::LeftButton);
    EXPECT_EQ(form->Form().State().Position, 19);
}

} // namespace
