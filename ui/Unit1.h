#pragma once

#include "ui/vcl/TPaintBox.h"
#include "ui/vcl/TUpDown.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

namespace Ui {
class TForm1;
}
class QEvent;
class QFrame;
class QLineEdit;
class QPushButton;

// The index of the selected measurement position; 0 until the first update has run.
extern int CurrentPosition;

class TForm1;
// The one main window; the handlers reach the controls through it.
extern TForm1* Form1;

// The main window: its controls come from the form description, its handlers drive the
// measurement model and the two drawings.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    void FormCreate();
    void FormActivate();
    void UpDown1Click(QObject* Sender, TUpDown::TUDBtnType Button);
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    void DrawBeam();
    void DrawSpectrum();
    // Whether CurrentPosition holds a position yet.
    static bool HasPosition();

    // The controls, by their form names.
    TUpDown* UpDown1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    TPaintBox* PaintBox1;
    TPaintBox* PaintBox2;
    QFrame* Panel3;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QTimer Timer1;

    // The decimal separator the next update writes with.
    [[nodiscard]] const std::string& DecimalSeparator() const { return decimalSeparator_; }

protected:
    bool event(QEvent* event) override;

private:
    void readDecimalSeparator();
    // Runs FormActivate once, on the first activation or the first non-minimised show.
    void activateOnce();

    std::unique_ptr<Ui::TForm1> ui_;
    std::string decimalSeparator_ = ".";
    bool activated_ = false;
};
