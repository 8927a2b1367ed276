#pragma once

#include "ui/form/Controls.h"
#include "ui/form/UpDownStepping.h"

#include <QColor>
#include <QWidget>

class QToolButton;

// A pair of left and right arrow buttons that step a position within [Min, Max].
// Click is raised once for every actual change made by the user: a press of an arrow, each
// repeat while an arrow is held, or an arrow key while the control has the focus. Steps that
// would leave the range change nothing and raise nothing; setting the position from code
// raises nothing either. The control is a tab stop and marks its focus with a frame; screen
// readers see it as a spin button whose value is the position.
class QtUpDown : public QWidget, public vcl::TUpDown {
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Position READ Position WRITE setPosition)
    Q_PROPERTY(int Increment READ Increment WRITE setIncrement)
    // The arrows' accessible names, set by the form description like every other name.
    Q_PROPERTY(QString PrevAccessibleName READ PrevAccessibleName WRITE setPrevAccessibleName)
    Q_PROPERTY(QString NextAccessibleName READ NextAccessibleName WRITE setNextAccessibleName)

public:
    // Held arrows step at this constant rate, after this initial delay.
    static constexpr int RepeatDelayMs = vcl::UpDownRepeatDelayMs;
    static constexpr int RepeatIntervalMs = vcl::UpDownRepeatIntervalMs;
    // The frame that marks the keyboard focus: the yellow of the group captions.
    static constexpr QColor FocusMarkColour{255, 255, 0};
    static constexpr QColor FocusMarkInnerColour{0, 0, 0};

    explicit QtUpDown(QWidget* parent = nullptr);

    [[nodiscard]] int Min() const { return stepping_.Min; }
    [[nodiscard]] int Max() const { return stepping_.Max; }
    [[nodiscard]] int Position() const { return stepping_.Position; }
    [[nodiscard]] int Increment() const { return stepping_.Increment; }
    void setMin(int value);
    void setMax(int value);
    void setPosition(int value);
    void setIncrement(int value);
    [[nodiscard]] QString PrevAccessibleName() const;
    [[nodiscard]] QString NextAccessibleName() const;
    void setPrevAccessibleName(const QString& name);
    void setNextAccessibleName(const QString& name);

    void SetVisible(bool visible) override { setVisible(visible); }
    [[nodiscard]] bool Visible() const override { return !isHidden(); }
    void SetFocus() override { setFocus(Qt::OtherFocusReason); }
    void SetInert(bool inert) override;
    void SetAccessibleDescription(const std::string& description) override;
    void SetValueText(const std::string& text) override;
    void StepOnce(vcl::TUDBtnType button) override { step(button); }
    void SetPosition(int position) override { setPosition(position); }
    // The position as a screen reader reads it.
    [[nodiscard]] QString ValueText() const { return valueText_; }

    // Moves towards the position one step at a time, each a real step, as if the user pressed
    // the arrows: how assistive technology sets the value.
    void StepTowards(int target);

    [[nodiscard]] QToolButton* NextButton() const { return next_; }
    [[nodiscard]] QToolButton* PrevButton() const { return prev_; }

signals:
    void Click(vcl::TUDBtnType button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Returns whether the position changed.
    bool step(vcl::TUDBtnType button);

    QToolButton* prev_;
    QToolButton* next_;
    vcl::UpDownStepping stepping_;
    QString valueText_;
};

Q_DECLARE_METATYPE(vcl::TUDBtnType)
