#include "ui/qt/ApplicationSetup.h"
#include "ui/qt/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Lets Wayland desktops match the window to its menu entry and icon; the build passes the id
    // the desktop entry is named after.
    QGuiApplication::setDesktopFileName(QStringLiteral(ROTATIONSKURVE_APP_ID));
    SetUpApplicationLook();

    MainWindow form;
    form.showMaximized();
    return QApplication::exec();
}
