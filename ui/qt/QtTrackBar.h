// A slider of the form over a QSlider: whole steps from 0, the page step for Page Up and Page
// Down, and the value as a screen reader should say it.
#pragma once

#include "ui/qt/QtControl.h"

#include <QSignalBlocker>
#include <QSlider>
#include <QVariant>

class QtTrackBar : public QtControl<vcl::TTrackBar> {
public:
    // The dynamic property that holds the spoken value (FormAccessibility reads it).
    static constexpr const char* ValueTextProperty = "rotationskurveValueText";

    explicit QtTrackBar(QSlider* slider) : QtControl(slider), slider_(slider) {}

    void SetRange(int maximum, int pageSize) override {
        const QSignalBlocker quiet(slider_);
        slider_->setRange(0, maximum);
        slider_->setSingleStep(1);
        slider_->setPageStep(pageSize);
    }
    [[nodiscard]] int Position() const { return slider_->value(); }
    // The program's own change is no user's move: it raises nothing.
    void SetPosition(int position) override {
        const QSignalBlocker quiet(slider_);
        slider_->setValue(position);
    }
    void SetValueText(const std::string& text) override {
        slider_->setProperty(ValueTextProperty, QString::fromStdString(text));
    }

private:
    QSlider* slider_;
};
