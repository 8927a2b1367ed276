#include "ui/ApplicationSetup.h"
#include "ui/Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Lets Wayland desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.rotationskurve"));
    SetUpApplicationLook();

    TForm1 form;
    form.showMaximized();
    return QApplication::exec();
}
