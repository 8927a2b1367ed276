// The desktop's own dialogs, shown for real: their size follows the form's scale, and a request
// to close the window while one is open waits for its answer.
#include "when_dialog_open.h"
#include "window_fixture.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Presses the button with this text in a message box.
void Answer(QWidget* dialog, const QString& text) {
    // The cast gives null for a dialog that is no message box. The assertion then leaves only this
    // function, not the test that called it.
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr) << dialog->metaObject()->className();
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text) {
            // Presses the first match and leaves at once, which also skips the failure below the
            // loop.
            button->click();
            return;
        }
    // Reached when no label equals the text exactly; a mnemonic's ampersand in a label would count
    // as a difference.
    FAIL() << "no button " << text.toStdString();
}

class DesktopDialogs : public WindowTest {
protected:
    // The pixel height of the text in the "Alle Messwerte löschen?" question at the form's scale.
    int questionTextHeight() {
        // Each call records a measurement first, so the log is not empty when its deletion is
        // asked about.
        form->Form().RecordButtonClick();
        click("ProtocolButton");
        // Stays 0 if no dialog ever opens, which the scale test's first assertion catches.
        int height = 0;
        // Set up before the click, because the question is answered while the click is still
        // running. The height is therefore filled in by the time the function returns it.
        WhenADialogIsOpen([&height](QWidget* dialog) {
            height = QFontMetrics(dialog->font()).height();
            Answer(dialog, QStringLiteral("Abbrechen"));
        });
        click("DeleteAllButton");
        return height;
    }
};

struct ScaleCase {
    const char* name;
    int zoomSteps; // Ctrl+Plus (positive) or Ctrl+Minus (negative) from 100 %
    double formScale;
    // Expected text height as a factor of the height at 100 %, not of the form's scale: the form
    // at 0.8 still expects 1.0.
    double dialogScale;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogScale : public DesktopDialogs, public testing::WithParamInterface<ScaleCase> {};

TEST_P(DialogScale, FollowsTheFormButNeverShrinks) {
    start();
    const int atHundred = questionTextHeight();
    ASSERT_GT(atHundred, 0);
    // The sign picks the direction and the absolute value the count: -2 zooms out twice, from 1.0
    // to 0.8.
    for (int step = 0; step < std::abs(GetParam().zoomSteps); ++step)
        GetParam().zoomSteps > 0 ? form->Scaler().ZoomIn() : form->Scaler().ZoomOut();
    // A change in the zoom steps fails here rather than as a puzzling text height below.
    ASSERT_DOUBLE_EQ(form->Scaler().Scale(), GetParam().formScale);
    // Font heights are whole pixels, so the product can miss by rounding. A height of 15 at 100 %
    // gives 22.5 at 150 %, and 21 to 24 pass.
    EXPECT_NEAR(questionTextHeight(), atHundred * GetParam().dialogScale, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Zooms, DialogScale,
                         testing::Values(ScaleCase{"Projector150", 3, 1.5, 1.5},
                                         ScaleCase{"Double", 5, 2.0, 2.0},
                                         ScaleCase{"Smaller80", -2, 0.8, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window manager's close request (a spontaneous close event to the window) or the title
// bar's close (close()), sent while the closing question or its file dialog is open.
struct CloseRequestCase {
    const char* name;
    bool byWindowManager;
    // True sends the request only after "Speichern" has led from the question to the file dialog.
    bool inTheFileDialog;
};

void PrintTo(const CloseRequestCase& c, std::ostream* os) {
    *os << c.name;
}

class CloseWhileAsking : public DesktopDialogs,
                         public testing::WithParamInterface<CloseRequestCase> {
protected:
    void requestClose() const {
        if (GetParam().byWindowManager) {
            QCloseEvent request;
            // Goes to the native window's handle, which exists once the window has been shown.
            // Delivery is synchronous, so an event on the stack is enough.
            QApplication::sendEvent(form->windowHandle(), &request);
        } else {
            form->close();
        }
    }
};

TEST_P(CloseWhileAsking, WaitsForTheAnswerAndLosesNoRow) {
    start();
    form->Form().RecordButtonClick();
    clickNext();
    form->Form().RecordButtonClick();
    bool lastWindowClosed = false;
    // Notes whether Qt ever takes the application's last window for closed, which by default would
    // end the program.
    const QMetaObject::Connection watch = QObject::connect(
        qApp, &QGuiApplication::lastWindowClosed, [&lastWindowClosed] { lastWindowClosed = true; });
    std::vector<QString> dialogsSeen;
    bool stillThere = false;
    WhenADialogIsOpen([&](QWidget* question) {
        dialogsSeen.push_back(question->windowTitle());
        if (GetParam().inTheFileDialog) {
            // Set up before "Speichern" is pressed, since that press is what brings up the file
            // dialog.
            WhenADialogIsOpen([&](QWidget* fileDialog) {
                dialogsSeen.emplace_back(fileDialog->metaObject()->className());
                requestClose();
                QApplication::processEvents();
                // Checked after the events have run, so a delayed close shows too. A second
                // question on top would be the active modal widget instead and make this false.
                stillThere = form->isVisible() && fileDialog->isVisible() &&
                             QApplication::activeModalWidget() == fileDialog;
                // Cancels the save without a path, so the rows must still count as unexported at
                // the end.
                qobject_cast<QDialog*>(fileDialog)->reject();
            });
            Answer(question, QStringLiteral("Speichern"));
            return;
        }
        requestClose();
        QApplication::processEvents();
        stillThere = form->isVisible() && question->isVisible() &&
                     QApplication::activeModalWidget() == question;
        Answer(question, QStringLiteral("Abbrechen"));
    });
    form->close(); // asks "Messwerte speichern?"
    QApplication::processEvents();
    // The lambda writes to a local variable, while the application object outlives this test; a
    // signal during teardown must not reach it.
    QObject::disconnect(watch);

    EXPECT_TRUE(stillThere) << "the request did not wait for the open dialog";
    EXPECT_EQ(dialogsSeen.front(), "Messwerte speichern?");
    // Two entries also prove that the file dialog really opened after the question.
    EXPECT_EQ(dialogsSeen.size(), GetParam().inTheFileDialog ? 2U : 1U)
        << "the request asked no second question";
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(lastWindowClosed);
    // Both recorded rows, one on each side of the step to the next position, are still in the
    // table.
    EXPECT_EQ(form->Control<QTreeWidget>("LogTable").topLevelItemCount(), 2);
    EXPECT_TRUE(form->Form().HasUnexportedRows());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CloseWhileAsking,
    testing::Values(CloseRequestCase{"WindowManagerDuringTheQuestion", true, false},
                    CloseRequestCase{"TitleBarDuringTheQuestion", false, false},
                    CloseRequestCase{"WindowManagerDuringTheFileDialog", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
