#include "ui/qt/MainWindow.h"

#include "ui/qt/QtPaintBox.h"
#include "ui/qt/QtUpDown.h"
#include "ui_Unit1.h"

#include <QEvent>
#include <QLocale>

namespace {

// The form description must be read before any control can be bound.
Ui::TForm1* setUp(Ui::TForm1* ui, QWidget* window) {
    ui->setupUi(window);
    return ui;
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), ui_(setUp(new Ui::TForm1, this)), edit1_(ui_->Edit1), edit2_(ui_->Edit2),
      edit3_(ui_->Edit3), edit4_(ui_->Edit4), panel3_(ui_->Panel3), button1_(ui_->Button1),
      button2_(ui_->Button2), button3_(ui_->Button3) {
    TForm1Controls controls;
    controls.UpDown1 = ui_->UpDown1;
    controls.Edit1 = &edit1_;
    controls.Edit2 = &edit2_;
    controls.Edit3 = &edit3_;
    controls.Edit4 = &edit4_;
    controls.PaintBox1 = ui_->PaintBox1;
    controls.PaintBox2 = ui_->PaintBox2;
    controls.Panel3 = &panel3_;
    controls.Button1 = &button1_;
    controls.Button2 = &button2_;
    controls.Button3 = &button3_;
    form_ = std::make_unique<TForm1>(controls, static_cast<vcl::TWindow&>(*this));

    // The form's design position; it only matters while the window is not maximised.
    move(60, 199);

    // A child, so tests and tools find it by its form name like every other control.
    timer1_.setParent(this);
    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setInterval(200);
    TForm1* form = form_.get();
    connect(&timer1_, &QTimer::timeout, this, [form] { form->Timer1Timer(); });
    connect(ui_->UpDown1, &QtUpDown::Click, this,
            [this, form](vcl::TUDBtnType button) { form->UpDown1Click(ui_->UpDown1, button); });
    connect(ui_->Button1, &QPushButton::clicked, this, [form] { form->Button1Click(); });
    connect(ui_->Button2, &QPushButton::clicked, this, [form] { form->Button2Click(); });
    connect(ui_->Button3, &QPushButton::clicked, this, [form] { form->Button3Click(); });

    readDecimalSeparator();
    timer1_.start();
}

MainWindow::~MainWindow() = default;

void MainWindow::Close() {
    close();
}

void MainWindow::readDecimalSeparator() {
    // The default locale is the user's unless the program set another; it is never the C locale.
    const QString point = QLocale().decimalPoint();
    form_->SetDecimalSeparator(point.isEmpty() ? std::string(".")
                                               : QString(point.front()).toStdString());
}

bool MainWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
    case QEvent::WindowStateChange:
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
