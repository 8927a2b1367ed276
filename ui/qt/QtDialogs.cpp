#include "ui/qt/QtDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QWindow>

#include <vector>

namespace {

// The dialogs are made without a parent widget, so that the form's style sheet (its fonts and
// coloured labels) does not reach them; the window system still keeps them above the window.
void StayAbove(QWidget& dialog, QWidget* window) {
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.winId();
    if (window && window->window()->windowHandle())
        dialog.windowHandle()->setTransientParent(window->window()->windowHandle());
}

} // namespace

void QtDialogs::Ask(const vcl::TQuestion& question, std::function<void(int)> answered) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(question.Title),
                    QString::fromStdString(question.Text));
    StayAbove(box, parent_);
    std::vector<QPushButton*> buttons;
    for (const std::string& answer : question.Answers)
        buttons.push_back(box.addButton(QString::fromStdString(answer), QMessageBox::ActionRole));
    const auto at = [&](int index) -> QPushButton* {
        return index >= 0 && index < static_cast<int>(buttons.size())
                   ? buttons[static_cast<std::size_t>(index)]
                   : nullptr;
    };
    box.setDefaultButton(at(question.DefaultAnswer));
    box.setEscapeButton(at(question.CancelAnswer));
    box.exec();
    int chosen = question.CancelAnswer;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            chosen = static_cast<int>(i);
    answered(chosen);
}

void QtDialogs::Tell(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Information, QString::fromStdString(title),
                    QString::fromStdString(text));
    StayAbove(box, parent_);
    box.setEscapeButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
}

void QtDialogs::useGermanQtTexts() {
    if (qtTextsTried_)
        return;
    qtTextsTried_ = true;
    // The program speaks German whatever the user's locale.
    if (qtTexts_.load(QStringLiteral("qtbase_de"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts_);
}

std::optional<std::string> QtDialogs::AskSavePath(const vcl::TSaveRequest& request) {
    useGermanQtTexts();
    if (lastFolder_.isEmpty()) {
        lastFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QDir(lastFolder_).exists())
            lastFolder_ = QDir::homePath();
    }
    const QString extension = QString::fromStdString(request.Extension);
    QFileDialog dialog(
        nullptr, QString::fromStdString(request.Title),
        QDir(lastFolder_).filePath(QString::fromStdString(request.SuggestedName)),
        QStringLiteral("%1 (*.%2)").arg(QString::fromStdString(request.KindName), extension));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(extension);
    // The form asks before replacing a file, in its own words; the dialog must not ask as well.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    StayAbove(dialog, parent_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    lastFolder_ = QFileInfo(path).absolutePath();
    return path.toStdString();
}
