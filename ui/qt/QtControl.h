// The form's view of a Qt widget: visibility and focus, with the classic semantics.
#pragma once

#include "ui/form/Controls.h"

#include <QLineEdit>
#include <QWidget>

template <typename Interface> class QtControl : public Interface {
public:
    explicit QtControl(QWidget* widget) : widget_(widget) {}

    // A control's own visibility, whatever its window's: hidden only when hidden itself.
    void SetVisible(bool visible) override { widget_->setVisible(visible); }
    [[nodiscard]] bool Visible() const override { return !widget_->isHidden(); }
    void SetFocus() override { widget_->setFocus(Qt::OtherFocusReason); }

protected:
    QWidget* widget_;
};

using QtButton = QtControl<vcl::TButton>;
using QtPanel = QtControl<vcl::TPanel>;

class QtEdit : public QtControl<vcl::TEdit> {
public:
    explicit QtEdit(QLineEdit* edit) : QtControl(edit), edit_(edit) {}

    void SetText(const std::string& text) override { edit_->setText(QString::fromStdString(text)); }
    [[nodiscard]] std::string Text() const override { return edit_->text().toStdString(); }

private:
    QLineEdit* edit_;
};
