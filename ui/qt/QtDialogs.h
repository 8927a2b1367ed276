// Questions, messages and the save dialog of the desktop edition, all modal and in German, and
// drawn at the form's scale (never below their own size), so that a class reads them on a
// projector as well as the form.
#pragma once

#include "ui/form/exports/ExportServices.h"

#include <QString>
#include <QTranslator>

class QDialog;
class QWidget;

class QtDialogs : public vcl::TDialogs {
public:
    // `formScale` gives the scale the form is drawn at when a dialog opens.
    QtDialogs(QWidget* parent, std::function<double()> formScale)
        : parent_(parent), formScale_(std::move(formScale)) {}

    void Ask(const vcl::TQuestion& question, std::function<void(int)> answered) override;
    void Tell(const std::string& title, const std::string& text) override;
    std::optional<std::string> AskSavePath(const vcl::TSaveRequest& request) override;
    void AskOpenFile(const vcl::TOpenRequest& request,
                     std::function<void(std::optional<vcl::TOpenedFile>)> chosen) override;

    // For a dialog of Qt's own made elsewhere (the print dialog): Qt's texts in German, before
    // the dialog is made; then ExecAtFormScale shows it as these are shown: above the window,
    // at the form's scale, and counted as open.
    void UseGermanQtTexts() { useGermanQtTexts(); }
    int ExecAtFormScale(QDialog& dialog);

    // Whether one of these dialogs is open; its event loop is running then.
    [[nodiscard]] bool Showing() const { return showing_ > 0; }

private:
    // Shows the dialog modally at the form's scale until it is closed.
    int exec(QDialog& dialog);
    void scaleToForm(QDialog& dialog) const;

    // The documents folder (or home) until the user has chosen a folder.
    void startFolder();
    // Qt's own texts in German (the file dialog's labels and buttons), loaded when first needed.
    void useGermanQtTexts();

    QWidget* parent_;
    std::function<double()> formScale_;
    int showing_ = 0;
    QTranslator qtTexts_;
    bool qtTextsTried_ = false;
    // The folder of the last save or opened file, for this run only: the program keeps no settings.
    QString lastFolder_;
};
