#include "ui/qt/ApplicationSetup.h"
#include "ui/qt/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Lets Wayland desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.rotationskurve"));
    SetUpApplicationLook();

    MainWindow form;
    form.showMaximized();
    return QApplication::exec();
}
