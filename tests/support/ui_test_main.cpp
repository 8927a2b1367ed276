#include "headless_screen.h"
#include "ui/qt/ApplicationSetup.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    UseHeadlessScreen();
    QApplication application(argc, argv);
    SetUpApplicationLook();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
