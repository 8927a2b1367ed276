#include "headless_screen.h"
#include "ui/qt/ApplicationSetup.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    UseHeadlessScreen();
    // Windows that keep a log store keep it here, never in the user's data folder.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    // Qt's file dialog keeps its column widths and visited folders in the user's configuration;
    // each run starts without them and leaves the user's alone.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication application(argc, argv);
    SetUpApplicationLook();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
