#include "ui/qt/ApplicationSetup.h"
#include "ui/qt/DisplayCheck.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/StartOptions.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>

int main(int argc, char* argv[]) {
    // Before Qt looks for a display: without one it would only list its platform plugins.
    if (const auto noDisplay =
            NoDisplayMessage([](const char* name) { return std::getenv(name); })) {
        std::cerr << *noDisplay << '\n';
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    // Lets Wayland desktops match the window to its menu entry and icon; the build passes the id
    // the desktop entry is named after.
    QGuiApplication::setDesktopFileName(QStringLiteral(ROTATIONSKURVE_APP_ID));
    const ParsedStartOptions parsed = ParseStartOptions(QApplication::arguments());
    if (!parsed.Options) {
        std::cerr << parsed.Error << '\n';
        return 2;
    }
    SetUpApplicationLook();

    MainWindow form;
    if (parsed.Options->Task)
        form.Form().StartAsTask();
    form.showMaximized();
    return QApplication::exec();
}
