// Writes a picture of the main window as it looks after start-up or with the info page shown,
// or of the measurement log's page with a class's measurements and the Kepler curve; "students"
// shows that page in "v selbst berechnen" with the students' own values checked, "mass" the
// same with the chart of the enclosed mass; "explain" the page that explains the chart;
// "massmodel" the mass model at its best fit.
// usage: screenshot OUTPUT.png [info|protocol|students|mass|explain|massmodel]
#include "tests/support/step_to_position.h"
#include "ui/form/pages/ProtocolPage.h"
#include "ui/qt/ApplicationSetup.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/QtUpDown.h"

#include "model/rotation_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Every other position, the left side at odd positions and the right side at even ones, so the
// two sides' markers stand beside each other instead of on top of each other.
void RecordAClassesMeasurements(MainWindow& form) {
    for (int position = model::FirstPosition; position <= model::LastPosition; ++position) {
        const bool left = position < model::CentrePosition;
        if (position != model::CentrePosition && (position % 2 == 1) != left)
            continue;
        StepToPosition(form.Control<QtUpDown>("UpDown1"), position);
        form.Form().RecordButtonClick();
    }
    // A check box's state is its widget's: the user's click sets it, then the handler runs.
    form.Control<QCheckBox>("KeplerCheckBox").click();
    form.Form().ProtocolButtonClick();
}

// Some students' values: right, off by more than 3 km/s, and of the wrong sign.
void EnterStudentValues(MainWindow& form, bool massChart) {
    form.Control<QCheckBox>("SelfComputeCheckBox").click();
    ProtocolPage& page = form.Form().Protocol();
    const std::vector<std::pair<int, const char*>> values{
        {2, "-149,5"}, {5, "-160"}, {9, "150"}, {14, "-60"}, {20, "149"}, {24, "147,4"}};
    for (const auto& [row, text] : values)
        page.LogTableCellEdited(row, text);
    page.LogTableCellEdited(3, "abc");
    if (massChart)
        form.Control<QCheckBox>("MassChartCheckBox").click();
    else
        form.Control<QPushButton>("CheckButton").click();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s OUTPUT.png [info|protocol|students|mass|explain|massmodel]\n",
                     argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    SetUpApplicationLook();
    MainWindow form;
    form.showMaximized();
    const QByteArray mode = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    if (mode == "info")
        form.Form().Button1Click();
    else if (mode == "protocol" || mode == "students" || mode == "mass" || mode == "explain" ||
             mode == "massmodel") {
        // At 100 %, so the picture has the page's design pixels.
        form.Scaler().ActualPixels();
        RecordAClassesMeasurements(form);
        if (mode == "students" || mode == "mass")
            EnterStudentValues(form, mode == "mass");
        if (mode == "explain")
            form.Form().ExplainButtonClick();
        if (mode == "massmodel") {
            form.Form().MassModelButtonClick();
            form.Form().MassModel().BestFitButtonClick();
        }
    }
    int status = 1;
    // Let one timer tick redraw the spectrum first, as a user would see it.
    QTimer::singleShot(250, &form, [&] {
        // The log's page alone, without the empty window around it.
        QWidget* shown =
            mode.isEmpty() || mode == "info" ? static_cast<QWidget*>(&form)
            : mode == "explain"   ? static_cast<QWidget*>(&form.Control<QFrame>("ExplainPanel"))
            : mode == "massmodel" ? static_cast<QWidget*>(&form.Control<QFrame>("MassModelPanel"))
                                  : static_cast<QWidget*>(&form.Control<QFrame>("ProtocolPanel"));
        status = shown->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        // Not quit(): that closes the window first, which asks about the unsaved measurements.
        QApplication::exit(status);
    });
    QApplication::exec();
    return status;
}
