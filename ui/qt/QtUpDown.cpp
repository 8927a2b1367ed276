#include "ui/qt/QtUpDown.h"

#include "ui/form/InputRules.h"
#include "ui/qt/InertWidget.h"
#include "ui/qt/QtKeys.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// One arrow. While the control has the keyboard focus, the two arrows together draw a frame
// around it: they cover the whole control, so the control cannot draw the mark itself.
class Arrow : public QToolButton {
public:
    Arrow(QWidget* parent, Qt::ArrowType arrow, const char* name) : QToolButton(parent) {
        setObjectName(QString::fromLatin1(name));
        setArrowType(arrow);
        setAutoRepeat(true);
        setAutoRepeatDelay(QtUpDown::RepeatDelayMs);
        setAutoRepeatInterval(QtUpDown::RepeatIntervalMs);
        // The control as a whole takes the focus; its halves never do.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        if (!parentWidget()->hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        // Two pixels wide at 100 %, wider as the form is drawn larger.
        const int line = std::max(2, static_cast<int>(std::lround(height() / 8.5)));
        // The yellow stands out from the grey panel around the control, a dark line inside it
        // from the light arrows, which are as light as the yellow.
        frame(painter, rect(), line, QtUpDown::FocusMarkColour);
        const bool left = arrowType() == Qt::LeftArrow;
        frame(painter, rect().adjusted(left ? line : 0, line, left ? 0 : -line, -line),
              std::max(1, line / 2), QtUpDown::FocusMarkInnerColour);
    }

private:
    // The outer edges of `area` that belong to the control's frame: top, bottom and this
    // arrow's outer side.
    void frame(QPainter& painter, const QRect& area, int line, const QColor& colour) const {
        painter.setBrush(colour);
        painter.drawRect(area.left(), area.top(), area.width(), line);
        painter.drawRect(area.left(), area.bottom() - line + 1, area.width(), line);
        if (arrowType() == Qt::LeftArrow)
            painter.drawRect(area.left(), area.top(), line, area.height());
        else
            painter.drawRect(area.right() - line + 1, area.top(), line, area.height());
    }
};

} // namespace

QtUpDown::QtUpDown(QWidget* parent)
    : QWidget(parent), prev_(new Arrow(this, Qt::LeftArrow, "PrevButton")),
      next_(new Arrow(this, Qt::RightArrow, "NextButton")) {
    // The control the user works with most: reachable by Tab and by a click on either arrow.
    setFocusPolicy(Qt::StrongFocus);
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

QString QtUpDown::PrevAccessibleName() const {
    return prev_->accessibleName();
}

QString QtUpDown::NextAccessibleName() const {
    return next_->accessibleName();
}

void QtUpDown::setPrevAccessibleName(const QString& name) {
    prev_->setAccessibleName(name);
}

void QtUpDown::setNextAccessibleName(const QString& name) {
    next_->setAccessibleName(name);
}

void QtUpDown::SetInert(bool inert) {
    SetWidgetInert(this, inert);
}

void QtUpDown::SetAccessibleDescription(const std::string& description) {
    setAccessibleDescription(QString::fromStdString(description));
}

void QtUpDown::SetValueText(const std::string& text) {
    valueText_ = QString::fromStdString(text);
}

void QtUpDown::StepTowards(int target) {
    target = std::clamp(target, stepping_.Min, stepping_.Max);
    while (stepping_.Position != target)
        if (!step(target > stepping_.Position ? vcl::btNext : vcl::btPrev))
            break;
}

bool QtUpDown::step(vcl::TUDBtnType button) {
    if (!stepping_.Step(button))
        return false;
    emit Click(button);
    // After the handler, so that a screen reader reading the value finds its new text.
    QAccessibleValueChangeEvent changed(this, stepping_.Position);
    QAccessible::updateAccessibility(&changed);
    return true;
}

void QtUpDown::keyPressEvent(QKeyEvent* event) {
    if (const auto button = input::ArrowKeyStep(KeyName(*event), KeyModifiersOf(*event)))
        step(*button);
    else
        QWidget::keyPressEvent(event);
}

void QtUpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = width() / 2;
    prev_->setGeometry(0, 0, half, height());
    next_->setGeometry(half, 0, width() - half, height());
}

void QtUpDown::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    prev_->update();
    next_->update();
}

void QtUpDown::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    prev_->update();
    next_->update();
}
