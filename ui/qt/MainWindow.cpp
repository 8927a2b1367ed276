#include "ui/qt/MainWindow.h"

#include "ui/qt/FormAccessibility.h"
#include "ui/qt/QtFormControls.h"
#include "ui/qt/QtKeys.h"
#include "ui/qt/QtPaintBox.h"
#include "ui/qt/QtUpDown.h"
#include "ui/qt/ReturnPressesButton.h"
#include "ui_Unit1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <algorithm>

namespace {

// The form description must be read before any control can be bound.
Ui::TForm1* setUp(Ui::TForm1* ui, QWidget* window) {
    InstallFormAccessibility();
    ui->setupUi(window);
    return ui;
}

// The form's design position; its size comes with the form description.
constexpr QPoint DesignPosition(60, 199);

// How long after becoming un-maximised the window is moved back onto the screen as its frame
// arrives.
constexpr int KeepOnScreenMs = 1000;

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), ui_(setUp(new Ui::TForm1, this)),
      controls_(std::make_unique<QtFormControls>(*this)),
      dialogs_(this, [this] { return scaler_->Scale(); }), printer_(dialogs_),
      scaler_(new FormScaler(this)), designSize_(size()) {
    form_ = std::make_unique<TForm1>(controls_->Controls(), static_cast<vcl::TWindow&>(*this));
    form_->SetProtocolServices(services());

    // The design geometry only matters while the window is not maximised; on a small screen
    // it would reach below the screen's edge.
    // The position is the frame's, as the design's is; the frame's size is known only once the
    // window manager has drawn it (keepOnScreen).
    const QRect design(DesignPosition, designSize_);
    const QRect fitted =
        screen() != nullptr ? FitInto(design, screen()->availableGeometry()) : design;
    resize(fitted.size());
    move(fitted.topLeft());

    // A child, so tests and tools find it by its form name like every other control.
    timer1_.setParent(this);
    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setInterval(input::Timer1IntervalMs);
    TForm1* form = form_.get();
    connect(&timer1_, &QTimer::timeout, this, [form] { form->Timer1Timer(); });
    // Each step carries the position it reached.
    connect(ui_->UpDown1, &QtUpDown::Click, this, [this, form](vcl::TUDBtnType /*button*/) {
        form->UpDown1Click(ui_->UpDown1->Position());
    });
    bindControls();
    auto* returnKey = new ReturnPressesButton(this);
    for (QPushButton* button : findChildren<QPushButton*>())
        returnKey->Watch(button);
    scaler_->SetRedrawHandler([form] { form->FormResize(); });
    bindKeys();

    readDecimalSeparator();
    timer1_.start();
}

MainWindow::~MainWindow() = default;

TProtocolServices MainWindow::services() {
    return {.Dialogs = &dialogs_,
            .Writer = &fileWriter_,
            .Clipboard = &clipboard_,
            .PngEncoder = &pngEncoder_,
            .Store = logStore_.get(),
            .Printer = &printer_};
}

void MainWindow::bindKeys() {
    const auto bind = [this](const QKeySequence& keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    FormScaler* scaler = scaler_;
    bind(QKeySequence(Qt::CTRL | Qt::Key_1), [scaler] { scaler->ActualPixels(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_0), [scaler] { scaler->Fit(); });
    // Plus is shifted on some keyboards and has a key of its own on the keypad.
    for (const QKeySequence& in :
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
          QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus))})
        bind(in, [scaler] { scaler->ZoomIn(); });
    for (const QKeySequence& out :
         {QKeySequence(Qt::CTRL | Qt::Key_Minus),
          QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus))})
        bind(out, [scaler] { scaler->ZoomOut(); });
    bind(QKeySequence(Qt::Key_F11), [this] { ToggleFullScreen(); });
    // The form's input table: keys of the whole window become shortcuts, keys of a control
    // reach the form through that control's events.
    TForm1* form = form_.get();
    for (const input::KeyBinding& key : input::KeyBindings()) {
        if (!key.Control.empty()) {
            QWidget& control = controls_->Find<QWidget>(key.Control);
            // Qt offers a named key such as Delete to the shortcuts before the control sees it;
            // a character arrives as the control's own key press.
            if (key.Key.size() > 1) {
                const std::string name(key.Key);
                const std::string controlName(key.Control);
                connect(new QShortcut(KeySequenceOf(key.Key), &control, nullptr, nullptr,
                                      Qt::WidgetShortcut),
                        &QShortcut::activated, this,
                        [form, controlName, name] { form->FormKeyDown(controlName, name, {}); });
            } else {
                control.installEventFilter(this);
            }
            continue;
        }
        const std::string name(key.Key);
        QKeySequence keys = KeySequenceOf(key.Key);
        input::KeyModifiers held;
        if (key.WithCtrl) {
            keys = QKeySequence(QKeyCombination(Qt::ControlModifier, keys[0].key()));
            held.Ctrl = true;
        }
        bind(keys, [form, name, held] { form->FormKeyDown("", name, held); });
    }
    // The telescope's arrows step through the same events.
    ui_->UpDown1->installEventFilter(this);
}

void MainWindow::bindControls() {
    TForm1* form = form_.get();
    for (const input::ControlBinding& binding : input::ControlBindings()) {
        if (binding.Event == input::ControlEvent::TextEdited) {
            // Edited, not changed: the program's own SetText runs no handler.
            connect(&controls_->Find<QLineEdit>(binding.Control), &QLineEdit::textEdited, this,
                    [form, control = binding.Control](const QString& text) {
                        form->FormControlEvent(control, input::ControlEvent::TextEdited,
                                               text.toStdString());
                    });
            continue;
        }
        if (binding.Event == input::ControlEvent::Change) {
            // A slider: the program sets it with its signals blocked, so this is the user's move.
            auto* slider = &controls_->Find<QAbstractSlider>(binding.Control);
            connect(slider, &QAbstractSlider::valueChanged, this,
                    [form, control = binding.Control](int step) {
                        form->FormControlEvent(control, input::ControlEvent::Change, step);
                    });
            continue;
        }
        // Every other control of the table is a button or a check box, in every build.
        auto* control = &controls_->Find<QAbstractButton>(binding.Control);
        // Clicked, not toggled: only the user's own changes run a handler.
        connect(control, &QAbstractButton::clicked, this,
                [form, control = binding.Control, event = binding.Event](bool checked) {
                    if (event == input::ControlEvent::Toggle)
                        form->FormControlEvent(control, event, checked);
                    else
                        form->FormControlEvent(control, event);
                });
    }
}

void MainWindow::UseLogStore(const QString& folder) {
    logStore_ = QtLogStore::ForWindow(folder);
    form_->SetProtocolServices(services());
}

void MainWindow::OfferStoredLogAfterFirstFrame() {
    offerStoredLog_ = true;
    // The beam's picture is painted in the first frame whatever else is shown.
    ui_->PaintBox1->installEventFilter(this);
}

bool MainWindow::EndSession(bool interactionAllowed) {
    if (!interactionAllowed ||
        form_->CloseRequested(dialogs_.Showing()) != pages::CloseDecision::AskFirst)
        return true;
    // The question is modal here: its answer is known when it returns.
    form_->FormCloseQuery();
    return form_->CloseRequested(false) == pages::CloseDecision::Close;
}

void MainWindow::ToggleFullScreen() {
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

QRect MainWindow::FitInto(const QRect& frame, const QRect& available) {
    QRect fitted(frame.topLeft(), frame.size().boundedTo(available.size()));
    fitted.moveLeft(std::clamp(fitted.left(), available.left(),
                               available.left() + available.width() - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), available.top(),
                              available.top() + available.height() - fitted.height()));
    return fitted;
}

void MainWindow::keepOnScreen() {
    const QScreen* shown = screen();
    if (!keepOnScreenPending_ || shown == nullptr || windowState() != Qt::WindowNoState)
        return;
    // While the window manager is still bringing the window back from maximised, it has the
    // maximised size, larger than the design; that is no size to keep.
    if (width() > designSize_.width() || height() > designSize_.height())
        return;
    const QRect frame = frameGeometry();
    const QSize margins = frame.size() - size();
    // Until the window manager has put its frame around the window, the frame's size is not
    // known; fit what is known and look again when the frame arrives.
    if (!margins.isEmpty())
        keepOnScreenPending_ = false;
    const QRect fitted = FitInto(frame, shown->availableGeometry());
    if (fitted == frame)
        return;
    resize(fitted.size() - margins);
    move(fitted.topLeft());
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    keepOnScreen();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (offerStoredLog_ && watched == ui_->PaintBox1 && event->type() == QEvent::Paint) {
        offerStoredLog_ = false;
        // Queued, so the frame reaches the screen before the question opens over it.
        QTimer::singleShot(0, this, [this] { form_->OfferStoredLog(); });
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (form_->FormKeyDown(watched->objectName().toStdString(), KeyName(*key),
                               KeyModifiersOf(*key)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::Close() {
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    switch (form_->CloseRequested(dialogs_.Showing())) {
    case pages::CloseDecision::Close:
        event->accept();
        return;
    case pages::CloseDecision::Wait:
        event->ignore();
        return;
    case pages::CloseDecision::AskFirst:
        // Asked after this close has been refused, not inside it: while Qt is closing a window,
        // a second close request would pass unasked and end the program under the open
        // question. An answer to end closes again, and then the form agrees at once.
        event->ignore();
        QTimer::singleShot(0, this, [this] {
            if (!dialogs_.Showing())
                form_->FormCloseQuery();
        });
        return;
    }
}

void MainWindow::Announce(const std::string& text) {
    const QString spoken = QString::fromStdString(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(this, spoken);
    QAccessible::updateAccessibility(&announcement);
#else
    // Without announcements, the control the steps are made with carries the new readings as
    // its description; screen readers speak a focused control's new description.
    ui_->UpDown1->setAccessibleDescription(spoken);
#endif
}

void MainWindow::readDecimalSeparator() {
    // The default locale is the user's unless the program set another; it is never the C locale.
    const QString point = QLocale().decimalPoint();
    form_->SetDecimalSeparator(point.isEmpty() ? std::string(".")
                                               : QString(point.front()).toStdString());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scaler_->Apply();
    keepOnScreen();
}

void MainWindow::startKeepingOnScreen() {
    if (windowState() != Qt::WindowNoState)
        return;
    keepOnScreenPending_ = true;
    // Only while the window comes back to its normal size: later, the user places it.
    QTimer::singleShot(KeepOnScreenMs, this, [this] { keepOnScreenPending_ = false; });
    keepOnScreen();
}

bool MainWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
        if (!screenWatched_ && windowHandle() != nullptr) {
            // A screen with another pixel ratio needs the pictures and drawings made anew.
            connect(windowHandle(), &QWindow::screenChanged, this,
                    [this] { scaler_->Apply(true); });
            screenWatched_ = true;
        }
        startKeepingOnScreen();
        [[fallthrough]];
    case QEvent::WindowActivate:
    case QEvent::WindowStateChange:
        if (event->type() == QEvent::WindowStateChange)
            startKeepingOnScreen();
        // Activation runs once: on the first showing, or when a minimised start is restored.
        if (isVisible() && !isMinimized())
            form_->WindowShown();
        break;
    case QEvent::LocaleChange:
        readDecimalSeparator();
        break;
    default:
        break;
    }
    return handled;
}
