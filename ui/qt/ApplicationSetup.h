#pragma once

#include <QString>

// The look the window is designed for: the classic Windows style, and open fonts in place of
// the classic Windows faces the form names. Call once, after the application object exists.
void SetUpApplicationLook();

// Qt's file dialog writes its recent folders and column widths into the user's settings as it
// closes. The program keeps no settings, so Qt's go into `folder`, which the caller makes for
// this run and removes at its end. Call before the first dialog.
void KeepQtSettingsIn(const QString& folder);
