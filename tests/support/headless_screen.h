#pragma once

#include <QByteArray>
#include <QtGlobal>

// Headless on a classroom-sized screen (1280 x 1024 at 96 dots per inch), unless another platform
// was chosen from outside. Call before the application object is created.
inline void UseHeadlessScreen() {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (chosen.isEmpty() || chosen == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" OFFSCREEN_SCREEN_CONFIG);
}
