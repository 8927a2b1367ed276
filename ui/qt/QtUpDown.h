#pragma once

#include "ui/form/Controls.h"
#include "ui/form/UpDownStepping.h"

#include <QWidget>

class QToolButton;

// A pair of left and right arrow buttons that step a position within [Min, Max].
// Click is raised once for every actual change made by the user: a press of an arrow, each
// repeat while an arrow is held, or an arrow key while the control has the focus. Steps that
// would leave the range change nothing and raise nothing; setting the position from code
// raises nothing either.
class QtUpDown : public QWidget, public vcl::TUpDown {
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Position READ Position WRITE setPosition)
    Q_PROPERTY(int Increment READ Increment WRITE setIncrement)

public:
    // Held arrows step at this constant rate, after this initial delay.
    static constexpr int RepeatDelayMs = vcl::UpDownRepeatDelayMs;
    static constexpr int RepeatIntervalMs = vcl::UpDownRepeatIntervalMs;

    explicit QtUpDown(QWidget* parent = nullptr);

    [[nodiscard]] int Min() const { return stepping_.Min; }
    [[nodiscard]] int Max() const { return stepping_.Max; }
    [[nodiscard]] int Position() const override { return stepping_.Position; }
    [[nodiscard]] int Increment() const { return stepping_.Increment; }
    void setMin(int value);
    void setMax(int value);
    void setPosition(int value);
    void setIncrement(int value);

    void SetVisible(bool visible) override { setVisible(visible); }
    [[nodiscard]] bool Visible() const override { return !isHidden(); }
    void SetFocus() override { setFocus(Qt::OtherFocusReason); }

    [[nodiscard]] QToolButton* NextButton() const { return next_; }
    [[nodiscard]] QToolButton* PrevButton() const { return prev_; }

signals:
    void Click(vcl::TUDBtnType button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(vcl::TUDBtnType button);

    QToolButton* prev_;
    QToolButton* next_;
    vcl::UpDownStepping stepping_;
};

Q_DECLARE_METATYPE(vcl::TUDBtnType)
