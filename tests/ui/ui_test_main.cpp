#include "ui/ApplicationSetup.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    // Headless by default, on a screen as large as a classroom's, at 96 dots per inch.
    std::vector<char*> arguments(argv, argv + argc);
    std::string platform = "offscreen:configfile=" OFFSCREEN_SCREEN_CONFIG;
    std::string platformFlag = "-platform";
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        arguments.push_back(platformFlag.data());
        arguments.push_back(platform.data());
    }
    int count = static_cast<int>(arguments.size());
    QApplication application(count, arguments.data());
    SetUpApplicationLook();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
