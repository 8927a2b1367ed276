// The program's own start-up, step for step as main.cpp, watched for the first frame that shows
// the readings.
#include "bench/first_frame.h"
#include "ui/qt/ApplicationSetup.h"
#include "ui/qt/MainWindow.h"

#include <QApplication>
#include <QLineEdit>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    MainWindow* window = nullptr;
    const FirstFrame probe([&window] { return static_cast<QWidget*>(window); },
                           [&window] { return !window->Form().Edit1->Text().empty(); });
    SetUpApplicationLook();

    MainWindow form;
    window = &form;
    form.showMaximized();
    return QApplication::exec();
}
