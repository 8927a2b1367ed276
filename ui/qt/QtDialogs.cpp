#include "ui/qt/QtDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include <vector>

void QtDialogs::Ask(const vcl::TQuestion& question, std::function<void(int)> answered) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(question.Title),
                    QString::fromStdString(question.Text), QMessageBox::NoButton, parent_);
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
                    QString::fromStdString(text), QMessageBox::NoButton, parent_);
    box.setEscapeButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
}

std::optional<std::string> QtDialogs::AskSavePath(const vcl::TSaveRequest& request) {
    if (lastFolder_.isEmpty())
        lastFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString extension = QString::fromStdString(request.Extension);
    QFileDialog dialog(
        parent_, QString::fromStdString(request.Title),
        QDir(lastFolder_).filePath(QString::fromStdString(request.SuggestedName)),
        QStringLiteral("%1 (*.%2)").arg(QString::fromStdString(request.KindName), extension));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(extension);
    // The form asks before replacing a file, in its own words; the dialog must not ask as well.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    lastFolder_ = QFileInfo(path).absolutePath();
    return path.toStdString();
}
