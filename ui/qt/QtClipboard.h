// The system clipboard, as plain text.
#pragma once

#include "ui/form/exports/ExportServices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

// Replaces the system clipboard's content with the given UTF-8 text, converted to Qt's UTF-16 on
// the way.
class QtClipboard : public vcl::TClipboard {
public:
    void SetText(const std::string& utf8) override {
        QGuiApplication::clipboard()->setText(QString::fromStdString(utf8));
    }
};
