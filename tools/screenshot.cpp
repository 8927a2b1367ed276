// Writes a picture of the main window as it looks after start-up, or with the info page shown.
// usage: screenshot OUTPUT.png [info]
#include "ui/qt/ApplicationSetup.h"
#include "ui/qt/MainWindow.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [info]\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    SetUpApplicationLook();
    MainWindow form;
    form.showMaximized();
    if (argc > 2 && QByteArray(argv[2]) == "info")
        form.Widgets().Button1->click();
    int status = 1;
    // Let one timer tick redraw the spectrum first, as a user would see it.
    QTimer::singleShot(250, &form, [&] {
        status = form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        QApplication::quit();
    });
    QApplication::exec();
    return status;
}
