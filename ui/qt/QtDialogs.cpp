#include "ui/qt/QtDialogs.h"

#include "ui/qt/FileDialogFitting.h"
#include "ui/qt/RegularFileReader.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>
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

int QtDialogs::exec(QDialog& dialog) {
    scaleToForm(dialog);
    if (auto* files = qobject_cast<QFileDialog*>(&dialog))
        FitFileDialogToTexts(*files);
    ++showing_;
    const int result = dialog.exec();
    --showing_;
    return result;
}

void QtDialogs::scaleToForm(QDialog& dialog) const {
    // As in the browser: as large as the form, but never smaller than the dialog's own size.
    const double scale = std::max(1.0, formScale_ ? formScale_() : 1.0);
    if (scale == 1.0)
        return;
    // The file dialog's own size holds its lists at 100 %; a message box sizes itself.
    const QSize ownSize = dialog.sizeHint();
    QFont font = dialog.font();
    if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * scale)));
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    dialog.setFont(font);
    // Icons grow with the text: the question's symbol, the file dialog's lists and buttons.
    const auto scaled = [scale](QSize size) {
        return QSize(static_cast<int>(std::lround(size.width() * scale)),
                     static_cast<int>(std::lround(size.height() * scale)));
    };
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box == nullptr && ownSize.isValid())
        dialog.resize(scaled(ownSize));
    if (box != nullptr && box->icon() != QMessageBox::NoIcon) {
        const int side = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
        const QStyle::StandardPixmap symbol = box->icon() == QMessageBox::Question
                                                  ? QStyle::SP_MessageBoxQuestion
                                                  : QStyle::SP_MessageBoxInformation;
        const QSize iconSize = scaled(QSize(side, side));
        QPixmap icon = box->style()->standardIcon(symbol, nullptr, box).pixmap(iconSize);
        // A style may have the symbol only at its own size.
        if (icon.size() != iconSize)
            icon = icon.scaled(iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        box->setIconPixmap(icon);
    }
    const int smallIcon = dialog.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &dialog);
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>())
        view->setIconSize(
            scaled(view->iconSize().isValid() ? view->iconSize() : QSize(smallIcon, smallIcon)));
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (!button->icon().isNull())
            button->setIconSize(scaled(button->iconSize()));
}

void QtDialogs::Ask(const vcl::TQuestion& question, std::function<void(int)> answered) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(question.Title),
                    QString::fromStdString(question.Text));
    // Never markup: a question may quote a file's field or a store's text.
    box.setTextFormat(Qt::PlainText);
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
    exec(box);
    int chosen = question.CancelAnswer;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            chosen = static_cast<int>(i);
    answered(chosen);
}

void QtDialogs::Tell(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Information, QString::fromStdString(title),
                    QString::fromStdString(text));
    // Never markup: a message may quote a file's field or a store's text.
    box.setTextFormat(Qt::PlainText);
    StayAbove(box, parent_);
    box.setEscapeButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    exec(box);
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

void QtDialogs::startFolder() {
    if (lastFolder_.isEmpty()) {
        lastFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QDir(lastFolder_).exists())
            lastFolder_ = QDir::homePath();
    }
}

void QtDialogs::AskOpenFile(const vcl::TOpenRequest& request,
                            std::function<void(std::optional<vcl::TOpenedFile>)> chosen) {
    useGermanQtTexts();
    startFolder();
    const QString extension = QString::fromStdString(request.Extension);
    QFileDialog dialog(
        nullptr, QString::fromStdString(request.Title), lastFolder_,
        QStringLiteral("%1 (*.%2)").arg(QString::fromStdString(request.KindName), extension));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    StayAbove(dialog, parent_);
    if (exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        chosen(std::nullopt);
        return;
    }
    const QString path = dialog.selectedFiles().front();
    lastFolder_ = QFileInfo(path).absolutePath();
    RegularFileContent content = ReadRegularFile(QFile::encodeName(path).toStdString());
    vcl::TOpenedFile opened;
    opened.Name = QFileInfo(path).fileName().toStdString();
    opened.Bytes = std::move(content.Bytes);
    opened.Problem = content.Problem;
    opened.Detail = std::move(content.Detail);
    chosen(opened);
}

std::optional<std::string> QtDialogs::AskSavePath(const vcl::TSaveRequest& request) {
    useGermanQtTexts();
    startFolder();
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
    if (exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    lastFolder_ = QFileInfo(path).absolutePath();
    return path.toStdString();
}

int QtDialogs::ExecAtFormScale(QDialog& dialog) {
    StayAbove(dialog, parent_);
    return exec(dialog);
}
