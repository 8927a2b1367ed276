// Qt's own file dialog, opened for real by the desktop's dialogs, shows every label, button,
// column title, column text and place name whole, and every column in view: at 100 % and at the
// form's 150 %, and (run again on a laptop's screen at 150 %) at the desktop's own scale.
#include "ui/qt/QtDialogs.h"
#include "when_dialog_open.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Names a part for the failure output, for example: button "Abbrechen".
std::string Named(const char* kind, const QString& text) {
    return std::string(kind) + " \"" + text.toStdString() + "\"";
}

// Every part of the dialog that shows less than its text or icon needs, and every column of the
// list that lies beyond its right edge.
std::vector<std::string> CutParts(const QFileDialog& dialog) {
    std::vector<std::string> cut;
    // A widget fits when it has at least its preferred size in both directions; exactly that size
    // is enough.
    const auto fits = [](const QWidget& widget) {
        const QSize needed = widget.sizeHint();
        return needed.width() <= widget.width() && needed.height() <= widget.height();
    };
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisible() && !fits(*label))
            cut.push_back(Named("label", label->text()));
    // A button with only an icon has no text, so its object name identifies it in the output.
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible() && !fits(*button))
            cut.push_back(
                Named("button", button->text().isEmpty() ? button->objectName() : button->text()));
    for (const QComboBox* box : dialog.findChildren<QComboBox*>())
        if (box->isVisible() && !fits(*box))
            cut.push_back(Named("choice", box->currentText()));
    for (QTreeView* list : dialog.findChildren<QTreeView*>()) {
        if (!list->isVisible())
            continue;
        const QHeaderView& header = *list->header();
        // The tree view declares sizeHintForColumn protected, while its base class has it public,
        // hence the base reference.
        const QAbstractItemView& items = *list;
        for (int column = 0; column < header.count(); ++column) {
            // A hidden section has width 0 and would be reported as cut by the comparisons below.
            if (header.isSectionHidden(column))
                continue;
            const QString title = list->model()->headerData(column, Qt::Horizontal).toString();
            // The title and the entries are measured separately, since either can be the wider
            // one. One column can thus be reported more than once.
            if (header.sectionSize(column) < header.sectionSizeHint(column))
                cut.push_back(Named("column title", title));
            if (header.sectionSize(column) < items.sizeHintForColumn(column))
                cut.push_back(Named("column's texts", title));
            // Compares the column's right edge with the visible width: a column at 300 that is 120
            // wide ends at 420 and is out of view in a viewport of 400.
            if (header.sectionViewportPosition(column) + header.sectionSize(column) >
                list->viewport()->width())
                cut.push_back(Named("column out of view", title));
        }
    }
    // Only the width counts here, as a list of places may scroll down without cutting a name.
    for (QListView* places : dialog.findChildren<QListView*>())
        if (places->isVisible() && places->viewport()->width() < places->sizeHintForColumn(0))
            cut.push_back(Named("places", places->objectName()));
    return cut;
}

struct DialogCase {
    const char* name;
    bool save;
    // Handed to the dialogs as the form's scale; the window in this test is a plain widget that is
    // not zoomed itself.
    double formScale;
};

void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.name;
}

class FileDialogTexts : public testing::TestWithParam<DialogCase> {};

TEST_P(FileDialogTexts, ShowsEveryTextWhole) {
    // A folder with a subfolder, whose type is the longest word in the list, and a log file.
    const QTemporaryDir folder;
    // This folder and the file below are the two entries that the wait in the dialog counts.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Messungen der Klasse 10b")));
    QFile file(folder.filePath(QStringLiteral("messprotokoll-2026-12-18.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Position;Winkel\n");
    file.close();

    QWidget window;
    window.show();
    const double scale = GetParam().formScale;
    QtDialogs dialogs(&window, [scale] { return scale; });
    // Without this flag a dialog that never opened would pass, because the list of cut parts would
    // be empty then as well.
    bool opened = false;
    std::vector<std::string> cut;
    // Set up before either request below. It measures the dialog while it is open and then rejects
    // it, so that the request ends without a choice.
    WhenADialogIsOpen([&](QWidget* shown) {
        auto* dialog = qobject_cast<QFileDialog*>(shown);
        ASSERT_NE(dialog, nullptr) << shown->metaObject()->className();
        opened = true;
        // Shows the prepared folder whatever folder the dialog started in, so the names and their
        // widths are known.
        dialog->setDirectory(folder.path());
        // The entries come from a thread.
        const auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        // Column widths mean little before the entries are there. The wait ends as soon as both
        // rows have arrived, or fails after five seconds.
        EXPECT_TRUE(QTest::qWaitFor(
            [list] { return list->model()->rowCount(list->rootIndex()) == 2; }, 5000));
        // Lets the layout catch up with the new rows before anything is measured.
        QApplication::processEvents();
        cut = CutParts(*dialog);
        dialog->reject();
    });
    if (GetParam().save) {
        // A rejected save dialog gives no path.
        EXPECT_FALSE(dialogs.AskSavePath(
            {"Messprotokoll speichern", "messprotokoll.csv", "CSV-Dateien", "csv"}));
    } else {
        dialogs.AskOpenFile({"Messprotokoll öffnen", "CSV-Dateien", "csv"},
                            [](const std::optional<vcl::TOpenedFile>& chosen) {
                                EXPECT_FALSE(chosen.has_value());
                            });
    }
    EXPECT_TRUE(opened);
    // Compared with an empty list rather than tested for emptiness, so a failure prints the name
    // of each cut part.
    EXPECT_EQ(cut, std::vector<std::string>{});
}

// Saving and opening are each measured at both scales, as enlarged text needs more room in the
// same dialog.
INSTANTIATE_TEST_SUITE_P(Dialogs, FileDialogTexts,
                         testing::Values(DialogCase{"SaveAt100", true, 1.0},
                                         DialogCase{"SaveAt150", true, 1.5},
                                         DialogCase{"OpenAt100", false, 1.0},
                                         DialogCase{"OpenAt150", false, 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
