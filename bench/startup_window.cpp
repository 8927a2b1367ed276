// The program's own start-up, step for step as main.cpp, watched for the first frame that shows
// the readings. With FIRST_KEY=1 it then presses the arrow key at the control that has the focus
// and prints "key_ms <ms>": from that first frame to the painted frame that shows the next
// position, with whatever start-up work is still queued ahead of the key.
#include "bench/first_frame.h"
#include "ui/qt/ApplicationSetup.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/TerminationSignals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <cstdio>
#include <memory>

namespace {

// Waits for the first paint of the window after the form has left its start position.
class KeyAnswer : public QObject {
public:
    KeyAnswer(MainWindow& window, int startPosition, long long pressedNs)
        : window_(window), startPosition_(startPosition), pressedNs_(pressedNs) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        if (done_ || event->type() != QEvent::Paint || widget == nullptr ||
            widget->window() != &window_ || window_.Form().State().Position == startPosition_)
            return false;
        done_ = true;
        QTimer::singleShot(0, [this] {
            std::printf("key_ms %.3f\n",
                        static_cast<double>(FirstFrame::MonotonicNs() - pressedNs_) / 1e6);
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        return false;
    }

private:
    MainWindow& window_;
    int startPosition_;
    long long pressedNs_;
    bool done_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    MainWindow* window = nullptr;
    std::unique_ptr<KeyAnswer> answer;
    std::function<void()> pressKey;
    if (!qEnvironmentVariableIsEmpty("FIRST_KEY"))
        pressKey = [&window, &answer] {
            QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
            answer = std::make_unique<KeyAnswer>(*window, window->Form().State().Position,
                                                 FirstFrame::MonotonicNs());
            // Posted, as the window system's key would be: behind whatever is queued already.
            QCoreApplication::postEvent(
                target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier));
            QCoreApplication::postEvent(
                target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier));
        };
    const FirstFrame probe(
        [&window] { return static_cast<QWidget*>(window); },
        [&window] { return !window->Control<QLineEdit>("Edit1").text().isEmpty(); }, pressKey);
    QCoreApplication::setApplicationName(QStringLiteral("rotationskurve"));
    SetUpApplicationLook();

    MainWindow form;
    window = &form;
    form.UseLogStore(QtLogStore::DefaultFolder());
    form.OfferStoredLogAfterFirstFrame();
    const TerminationSignals termination;
    form.showMaximized();
    return QApplication::exec();
}
