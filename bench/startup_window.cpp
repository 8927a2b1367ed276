// The program's own start-up, step for step as main.cpp, watched for the first frame that shows
// the readings.
#include "bench/first_frame.h"
#include "ui/ApplicationSetup.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QLineEdit>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const FirstFrame probe([] { return static_cast<QWidget*>(Form1); },
                           [] { return Form1 != nullptr && !Form1->Edit1->text().isEmpty(); });
    SetUpApplicationLook();

    TForm1 form;
    form.showMaximized();
    return QApplication::exec();
}
