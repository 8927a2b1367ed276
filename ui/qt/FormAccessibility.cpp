#include "ui/qt/FormAccessibility.h"

#include "ui/qt/QtImage.h"
#include "ui/qt/QtPaintBox.h"
#include "ui/qt/QtTrackBar.h"
#include "ui/qt/QtUpDown.h"

#include <QAccessibleWidget>
#include <QSlider>

#include <algorithm>

namespace {

// A spin button: the value is the position, its text "Position 18 von 57".
class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(QtUpDown* upDown)
        : QAccessibleWidget(upDown, QAccessible::SpinBox), upDown_(upDown) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return upDown_->ValueText();
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return upDown_->Position(); }
    void setCurrentValue(const QVariant& value) override { upDown_->StepTowards(value.toInt()); }
    QVariant maximumValue() const override { return upDown_->Max(); }
    QVariant minimumValue() const override { return upDown_->Min(); }
    QVariant minimumStepSize() const override { return upDown_->Increment(); }

private:
    QtUpDown* upDown_;
};

// A picture; one that shows text gives that text to the reader, read-only, as a label does.
class ImageAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ImageAccessible(QtImage* image)
        : QAccessibleWidget(image, QAccessible::Graphic), image_(image) {}

    QAccessible::Role role() const override {
        return hasText() ? QAccessible::StaticText : QAccessible::Graphic;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface && hasText())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Read-only text: no selection and no caret to move.
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}

    QString text(int startOffset, int endOffset) const override {
        const QString all = image_->AccessibleText();
        const auto start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        const auto end = endOffset < 0 ? static_cast<int>(all.size())
                                       : std::clamp(endOffset, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    using QAccessibleWidget::text;
    int characterCount() const override {
        return static_cast<int>(image_->AccessibleText().size());
    }
    // The words are part of the picture; the whole picture stands for each of them.
    QRect characterRect(int /*offset*/) const override { return rect(); }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    [[nodiscard]] bool hasText() const { return !image_->AccessibleText().isEmpty(); }

    QtImage* image_;
};

// A slider of the form: Qt's own, with the value said as the form words it ("0,50", "5,0 kpc").
class TrackBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TrackBarAccessible(QSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider), slider_(slider) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            const QVariant spoken = slider_->property(QtTrackBar::ValueTextProperty);
            return spoken.isValid() ? spoken.toString() : QString::number(slider_->value());
        }
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override { return slider_->value(); }
    // A screen reader's change is a user's move: the slider's signal reaches the form.
    void setCurrentValue(const QVariant& value) override { slider_->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider_->maximum(); }
    QVariant minimumValue() const override { return slider_->minimum(); }
    QVariant minimumStepSize() const override { return slider_->singleStep(); }

private:
    QSlider* slider_;
};

QAccessibleInterface* formControlInterface(const QString& className, QObject* object) {
    // The main window is a plain widget; screen readers expect a window there.
    if (className == QLatin1String("MainWindow"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (auto* upDown = qobject_cast<QtUpDown*>(object))
        return new UpDownAccessible(upDown);
    if (auto* image = qobject_cast<QtImage*>(object))
        return new ImageAccessible(image);
    if (auto* slider = qobject_cast<QSlider*>(object))
        return new TrackBarAccessible(slider);
    if (auto* paintBox = qobject_cast<QtPaintBox*>(object))
        return new QAccessibleWidget(paintBox, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void InstallFormAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(formControlInterface);
        return true;
    }();
    (void)installed;
}
