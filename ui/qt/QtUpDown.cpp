#include "ui/qt/QtUpDown.h"

#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

namespace {

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(QtUpDown::RepeatDelayMs);
    button->setAutoRepeatInterval(QtUpDown::RepeatIntervalMs);
    // The control as a whole takes the focus; its halves never do.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

QtUpDown::QtUpDown(QWidget* parent)
    : QWidget(parent), prev_(makeArrow(this, Qt::LeftArrow, "PrevButton")),
      next_(makeArrow(this, Qt::RightArrow, "NextButton")) {
    // Reachable by a click or from code, but not a tab stop.
    setFocusPolicy(Qt::ClickFocus);
    // A step happens when an arrow goes down, and again with every repeat while it is held.
    connect(prev_, &QToolButton::pressed, this, [this] { step(vcl::btPrev); });
    connect(next_, &QToolButton::pressed, this, [this] { step(vcl::btNext); });
}

void QtUpDown::setMin(int value) {
    stepping_.Min = value;
    stepping_.Max = std::max(stepping_.Max, value);
    stepping_.Position = std::clamp(stepping_.Position, stepping_.Min, stepping_.Max);
}

void QtUpDown::setMax(int value) {
    stepping_.Max = value;
    stepping_.Min = std::min(stepping_.Min, value);
    stepping_.Position = std::clamp(stepping_.Position, stepping_.Min, stepping_.Max);
}

void QtUpDown::setPosition(int value) {
    stepping_.Position = std::clamp(value, stepping_.Min, stepping_.Max);
}

void QtUpDown::setIncrement(int value) {
    stepping_.Increment = std::max(1, value);
}

void QtUpDown::step(vcl::TUDBtnType button) {
    if (stepping_.Step(button))
        emit Click(button);
}

void QtUpDown::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        step(vcl::btNext);
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        step(vcl::btPrev);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void QtUpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = width() / 2;
    prev_->setGeometry(0, 0, half, height());
    next_->setGeometry(half, 0, width() - half, height());
}
