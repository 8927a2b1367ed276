// A file from elsewhere opened through the real dialogs: whatever a field holds, the message box
// shows it as plain text, cut short, at once.
#include "model/log_export.h"
#include "model/measurement_log.h"
#include "ui/form/services/LogFileOpening.h"
#include "ui/qt/QtDialogs.h"
#include "when_dialog_open.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

// Holds copies of the box's properties, since they are checked after the box has closed. The
// default AutoText fails the test's format check, so a run in which no box was read cannot pass.
struct Shown {
    Qt::TextFormat format = Qt::AutoText;
    QString text;
};

// Opens `path` through "Öffnen…"'s own steps with the desktop's dialogs and returns the message
// box that refuses it.
Shown OpenAndReadTheRefusal(const QString& path) {
    QtDialogs dialogs(nullptr, [] { return 1.0; });
    Shown shown;
    // Both handlers are set up ahead of the dialogs they serve: the outer one before OpenLogFile
    // runs, the inner one before the file dialog is accepted, which leads to the message box. An
    // ASSERT in here leaves only its lambda.
    WhenADialogIsOpen([&](QWidget* fileDialog) {
        auto* chooser = qobject_cast<QFileDialog*>(fileDialog);
        ASSERT_NE(chooser, nullptr) << fileDialog->metaObject()->className();
        WhenADialogIsOpen([&](QWidget* message) {
            auto* box = qobject_cast<QMessageBox*>(message);
            ASSERT_NE(box, nullptr) << message->metaObject()->className();
            shown = {box->textFormat(), box->text()};
            box->accept();
        });
        chooser->selectFile(path);
        // QFileDialog declares accept() protected, while QDialog's is public; the virtual call
        // still runs the file dialog's own version.
        static_cast<QDialog*>(chooser)->accept();
    });
    bool opened = false;
    OpenLogFile(dialogs, [&opened](const model::LogImport&) { opened = true; });
    EXPECT_FALSE(opened);
    return shown;
}

// A log the program saved, with its last row's position replaced by `field`.
std::string SavedLogWithPosition(const std::string& field) {
    model::MeasurementLog log;
    log.Record(5);
    std::string csv = model::CsvText(log, {".", true, false, false});
    // Skips the line break found before the last row and replaces one character, which is enough
    // because position 5 has a single digit: "5," becomes "<b>x,".
    csv.replace(csv.rfind("\r\n5,") + 2, 1, field);
    return csv;
}

struct FieldCase {
    const char* name;
    std::string field;
};

// GoogleTest finds this by its name and argument type and prints the short name instead of a field
// that may be a megabyte long.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

class AFieldInAMessageBox : public testing::TestWithParam<FieldCase> {};

TEST_P(AFieldInAMessageBox, IsPlainTextCutShortAndShownAtOnce) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("fremd.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(SavedLogWithPosition(GetParam().field)));
    // Closing flushes the buffered bytes, so the dialog reads the complete file.
    file.close();

    const auto start = std::chrono::steady_clock::now();
    const Shown shown = OpenAndReadTheRefusal(path);
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(shown.format, Qt::PlainText);
    const QString field = QString::fromStdString(GetParam().field);
    // The first 20 characters must appear literally, tags included; the longest field has
    // 1,000,003 characters, so the limit of 400 shows that it was cut.
    EXPECT_TRUE(shown.text.contains(field.left(20))) << shown.text.toStdString();
    EXPECT_LT(shown.text.size(), 400) << shown.text.toStdString();
    EXPECT_LT(took, std::chrono::seconds(3)) << "the dialog laid out the whole field";
}

// The last argument names the tests after the cases; GoogleTest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(
    Fields, AFieldInAMessageBox,
    testing::Values(FieldCase{"APicture", "<img src=file:///dev/zero>"},
                    FieldCase{"HugeText", "<span style=font-size:400px>X</span>"},
                    FieldCase{"OfAMegabyte", "<b>" + std::string(1000000, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
