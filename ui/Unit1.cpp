#include "ui/Unit1.h"

#include "model/observed_quantities.h"
#include "model/rotation_table.h"
#include "ui/vcl/TPaintBox.h"
#include "ui_Unit1.h"

#include <QEvent>
#include <QLocale>

#include <cstdint>

int CurrentPosition = 0;
TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()) {
    Form1 = this; // the handlers may reach the window while it is being built
    ui_->setupUi(this);
    UpDown1 = ui_->UpDown1;
    Edit1 = ui_->Edit1;
    Edit2 = ui_->Edit2;
    Edit3 = ui_->Edit3;
    Edit4 = ui_->Edit4;
    PaintBox1 = ui_->PaintBox1;
    PaintBox2 = ui_->PaintBox2;
    Panel3 = ui_->Panel3;
    Button1 = ui_->Button1;
    Button2 = ui_->Button2;
    Button3 = ui_->Button3;

    // The form's design position; it only matters while the window is not maximised.
    move(60, 199);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(UpDown1, &TUpDown::Click, this,
            [this](TUpDown::TUDBtnType button) { UpDown1Click(UpDown1, button); });
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

    readDecimalSeparator();
    FormCreate();
    Timer1.start();
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::FormCreate() {
    // Qt composes every repaint off-screen already, so double-buffered painting needs no switch.
    model::FillRotationTable();
}

void TForm1::FormActivate() {
    Form1->UpDown1Click(Form1, TUpDown::btNext);
    UpDown1->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::UpDown1Click(QObject* /*Sender*/, TUpDown::TUDBtnType /*Button*/) {
    CurrentPosition = static_cast<std::int16_t>(UpDown1->Position());
    const auto quantities = model::ComputeObservedQuantities(CurrentPosition);
    const auto texts = model::FormatObservedQuantities(quantities, decimalSeparator_);
    Edit1->setText(QString::fromStdString(texts.Angle));
    Edit3->setText(QString::fromStdString(texts.Velocity));
    Edit2->setText(QString::fromStdString(texts.Distance));
    Edit4->setText(QString::fromStdString(texts.Frequency));
    DrawSpectrum();
    DrawBeam();
}

void TForm1::Timer1Timer() {
    DrawSpectrum();
}

bool TForm1::HasPosition() {
    // Before the first update (a tick while the window is still minimised) there is nothing to
    // draw for.
    return CurrentPosition >= model::FirstPosition && CurrentPosition <= model::LastPosition;
}

void TForm1::Button1Click() {
    Panel3->show();
}

void TForm1::Button2Click() {
    close();
}

void TForm1::Button3Click() {
    Panel3->hide();
    DrawBeam();
}

void TForm1::readDecimalSeparator() {
    // The default locale is the user's unless the program set another; it is never the C locale.
    const QString point = QLocale().decimalPoint();
    decimalSeparator_ = point.isEmpty() ? std::string(".") : QString(point.front()).toStdString();
}

void TForm1::activateOnce() {
    if (activated_ || !isVisible() || isMinimized())
        return;
    activated_ = true;
    FormActivate();
}

bool TForm1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
    case QEvent::WindowStateChange:
        activateOnce();
        break;
    case QEvent::LocaleChange:
        readDecimalSeparator();
        break;
    default:
        break;
    }
    return handled;
}
