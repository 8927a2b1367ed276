#pragma once

#include "ui/form/Controls.h"
#include "ui/form/Unit1.h"
#include "ui/qt/QtControl.h"
#include "ui_Unit1.h"

#include <QTimer>
#include <QWidget>

#include <memory>

// The desktop window: builds the controls from the form description, binds them to the form's
// handlers and delivers the window system's events to them.
class MainWindow : public QWidget, private vcl::TWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The form's behaviour, for tests and benchmarks that drive it directly.
    [[nodiscard]] TForm1& Form() { return *form_; }
    // The widgets built from the form description, by their form names.
    [[nodiscard]] const Ui::TForm1& Widgets() const { return *ui_; }

protected:
    bool event(QEvent* event) override;

private:
    void Close() override;
    void readDecimalSeparator();

    std::unique_ptr<Ui::TForm1> ui_;
    QtEdit edit1_;
    QtEdit edit2_;
    QtEdit edit3_;
    QtEdit edit4_;
    QtPanel panel3_;
    QtButton button1_;
    QtButton button2_;
    QtButton button3_;
    std::unique_ptr<TForm1> form_;
    QTimer timer1_;
};
