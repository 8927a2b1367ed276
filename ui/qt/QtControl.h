// The form's view of a Qt widget: visibility, focus, inertness and the accessible description,
// with the classic semantics.
#pragma once

#include "ui/form/Controls.h"
#include "ui/qt/InertWidget.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

template <typename ViewOf> class QtControl : public ViewOf {
public:
    // The form's interface this is a view for.
    using Interface = ViewOf;

    explicit QtControl(QWidget* widget) : widget_(widget) {}

    // A control's own visibility, whatever its window's: hidden only when hidden itself.
    void SetVisible(bool visible) override { widget_->setVisible(visible); }
    [[nodiscard]] bool Visible() const override { return !widget_->isHidden(); }
    void SetFocus() override { widget_->setFocus(Qt::OtherFocusReason); }
    void SetInert(bool inert) override { SetWidgetInert(widget_, inert); }
    // Qt tells screen readers of the change itself.
    void SetAccessibleDescription(const std::string& description) override {
        widget_->setAccessibleDescription(QString::fromStdString(description));
    }

protected:
    QWidget* widget_;
};

class QtButton : public QtControl<vcl::TButton> {
public:
    explicit QtButton(QAbstractButton* button) : QtControl(button), button_(button) {}
    void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
    void SetCaption(const std::string& caption) override {
        button_->setText(QString::fromStdString(caption));
    }

private:
    QAbstractButton* button_;
};

using QtPanel = QtControl<vcl::TPanel>;
using QtGroupBox = QtControl<vcl::TGroupBox>;

class QtEdit : public QtControl<vcl::TEdit> {
public:
    explicit QtEdit(QLineEdit* edit) : QtControl(edit), edit_(edit) {}

    // The line edit tells screen readers of the new text itself.
    void SetText(const std::string& text) override { edit_->setText(QString::fromStdString(text)); }
    [[nodiscard]] std::string Text() const override { return edit_->text().toStdString(); }

private:
    QLineEdit* edit_;
};

class QtCheckBox : public QtControl<vcl::TCheckBox> {
public:
    explicit QtCheckBox(QCheckBox* box) : QtControl(box), box_(box) {}

    [[nodiscard]] bool Checked() const override { return box_->isChecked(); }
    // setChecked raises no clicked(), so no handler runs.
    void SetChecked(bool checked) override { box_->setChecked(checked); }
    void SetLocked(bool locked) override { box_->setEnabled(!locked); }

private:
    QCheckBox* box_;
};
