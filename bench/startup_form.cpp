// The yardstick for the program's start-up: the declared form alone, built and shown as the
// program builds and shows it (the widgets of the form description, the program's look, the
// scaling to the window and the static pictures), with no spectrum, timer, log store or handler.
// What the program takes beyond this is its own work.
#include "bench/first_frame.h"
#include "ui/qt/ApplicationSetup.h"
#include "ui/qt/FormAccessibility.h"
#include "ui/qt/FormScaler.h"
#include "ui/qt/MainWindow.h"
#include "ui_Unit1.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {

// The window lays the form out again whenever its size changes, as the program's window does.
class FormWindow : public QWidget {
public:
    FormWindow() {
        InstallFormAccessibility();
        form_.setupUi(this);
        scaler_ = new FormScaler(this);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        scaler_->Apply();
    }

private:
    Ui::TForm1 form_;
    FormScaler* scaler_ = nullptr;
};

// The form's design position, as the program places its window before maximising it.
constexpr QPoint DesignPosition(60, 199);

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget* shown = nullptr;
    const FirstFrame probe([&shown] { return shown; }, [] { return true; });
    QCoreApplication::setApplicationName(QStringLiteral("rotationskurve"));
    SetUpApplicationLook();

    FormWindow window;
    shown = &window;
    const QRect design(DesignPosition, window.size());
    const QRect fitted = window.screen() != nullptr
                             ? MainWindow::FitInto(design, window.screen()->availableGeometry())
                             : design;
    window.resize(fitted.size());
    window.move(fitted.topLeft());
    window.showMaximized();
    return QApplication::exec();
}
