#include "ui/ApplicationSetup.h"
#include "ui/Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    SetUpApplicationLook();

    TForm1 form;
    form.showMaximized();
    return QApplication::exec();
}
