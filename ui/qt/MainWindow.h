#pragma once

#include "ui/form/Controls.h"
#include "ui/form/Unit1.h"
#include "ui/qt/FormScaler.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/QtFileWriter.h"
#include "ui/qt/QtFormControls.h"
#include "ui/qt/QtLogStore.h"
#include "ui/qt/QtPngEncoder.h"
#include "ui/qt/QtPrinter.h"

#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <memory>

namespace Ui {
class TForm1;
}

// The desktop window: builds the controls from the form description, binds them to the form's
// handlers and delivers the window system's events to them. The form is drawn scaled to fit the
// window (FormScaler); the keys Ctrl+1, Ctrl+0, Ctrl+Plus, Ctrl+Minus choose the zoom and F11
// switches full screen on and off.
class MainWindow : public QWidget, private vcl::TWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The form's behaviour, for tests and benchmarks that drive it directly.
    [[nodiscard]] TForm1& Form() { return *form_; }
    // The test door: the real control that the form description names `formName` (Edit1,
    // UpDown1, PaintBox2, LogTable, Timer1, ...), for tests and tools that must fire its events
    // or read its pixels; behaviour goes through Form(). A name that is missing, or a control of
    // another type, ends the program: a mistyped name must not pass as a null.
    template <typename Widget> [[nodiscard]] Widget& Control(const char* formName) const;
    // The zoom the form is drawn at.
    [[nodiscard]] FormScaler& Scaler() { return *scaler_; }

    void ToggleFullScreen();

    // Keeps the log in an entry of this window's own in `folder` from now on.
    void UseLogStore(const QString& folder);
    // Once the first frame is on screen, offers the log an earlier run left in the store.
    void OfferStoredLogAfterFirstFrame();
    // The desktop session ends: where the session manager lets the program ask, unsaved rows get
    // the question that "Ende" asks; where it does not, nothing is asked (the store holds every
    // row). Whether the session may end.
    bool EndSession(bool interactionAllowed);

    // A window's frame moved and shrunk as far as needed to lie inside the available area.
    [[nodiscard]] static QRect FitInto(const QRect& frame, const QRect& available);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Close() override;
    void Announce(const std::string& text) override;
    void readDecimalSeparator();
    void bindKeys();
    // The un-maximised window: the design geometry, frame included, moved and shrunk onto the
    // screen, once the window manager's frame is known.
    void startKeepingOnScreen();
    void keepOnScreen();
    // Every control of the form's input table to its handler.
    void bindControls();
    // The services the form's exports and store use, the store once there is one.
    [[nodiscard]] TProtocolServices services();

    std::unique_ptr<Ui::TForm1> ui_;
    std::unique_ptr<QtFormControls> controls_;
    QtDialogs dialogs_;
    QtFileWriter fileWriter_;
    QtClipboard clipboard_;
    QtPngEncoder pngEncoder_;
    std::unique_ptr<QtLogStore> logStore_;
    // Offers the stored log after the first paint of the working area.
    bool offerStoredLog_ = false;
    QtPrinter printer_;
    FormScaler* scaler_;
    std::unique_ptr<TForm1> form_;
    QTimer timer1_;
    bool screenWatched_ = false;
    bool keepOnScreenPending_ = false;
    QSize designSize_;
};

template <typename Widget> Widget& MainWindow::Control(const char* formName) const {
    return controls_->Find<Widget>(formName);
}
