// The yardstick: the least a Qt Widgets program does to show one empty window.
#include "bench/first_frame.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget* shown = nullptr;
    const FirstFrame probe([&shown] { return shown; }, [] { return true; });

    QWidget window;
    shown = &window;
    // Without a window manager nothing maximises the window; give it the size maximising would,
    // so that it paints and keeps as many pixels as the program's window does.
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
