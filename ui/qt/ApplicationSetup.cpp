/*
 * Sets Qt defaults for the whole process: style, substitute fonts and the folder for user
 * settings.
 */
#include "ui/qt/ApplicationSetup.h"

#include "ui/qt/FocusMarkStyle.h"

#include <QApplication>
#include <QFont>
#include <QSettings>
#include <QStyleFactory>

void SetUpApplicationLook() {
    // QApplication takes ownership of the style, which in turn owns its base.
    QApplication::setStyle(new FocusMarkStyle(QStyleFactory::create(QStringLiteral("Windows"))));
    // Liberation Sans has the widths of the classic sans face, so every label fits its box.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Trebuchet MS"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

void KeepQtSettingsIn(const QString& folder) {
    // Both formats are redirected, since setPath acts on one format at a time.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}
