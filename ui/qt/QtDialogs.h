// Questions, messages and the save dialog of the desktop edition, all modal and in German.
#pragma once

#include "ui/form/ExportServices.h"

#include <QString>
#include <QTranslator>

class QWidget;

class QtDialogs : public vcl::TDialogs {
public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}

    void Ask(const vcl::TQuestion& question, std::function<void(int)> answered) override;
    void Tell(const std::string& title, const std::string& text) override;
    std::optional<std::string> AskSavePath(const vcl::TSaveRequest& request) override;

private:
    // Qt's own texts in German (the file dialog's labels and buttons), loaded when first needed.
    void useGermanQtTexts();

    QWidget* parent_;
    QTranslator qtTexts_;
    bool qtTextsTried_ = false;
    // The folder of the last save, for this run only: the program keeps no settings.
    QString lastFolder_;
};
