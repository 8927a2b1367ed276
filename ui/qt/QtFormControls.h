// The desktop's side of the form's one binding description (FormControls.h): finds each control
// of the form by its name in the form description and gives the form its view of it. A name the
// window lacks, or a widget of another kind, ends the program at start-up in every build: the
// form must never run with a control missing or swapped.
#pragma once

#include "ui/form/FormControls.h"

#include <QWidget>

#include <memory>
#include <string_view>
#include <vector>

class QtFormControls {
public:
    // Binds the controls among the children of `form`; they must outlive this object.
    explicit QtFormControls(QWidget& form);
    QtFormControls(const QtFormControls&) = delete;
    QtFormControls& operator=(const QtFormControls&) = delete;
    ~QtFormControls();

    [[nodiscard]] const TForm1Controls& Controls() const { return controls_; }

    // The widget named `name` among the form's children, of the given type; ends the program
    // otherwise.
    template <typename Widget> [[nodiscard]] Widget& Find(std::string_view name) const;

private:
    void bind(std::string_view name, vcl::TUpDown*& slot);
    void bind(std::string_view name, vcl::TEdit*& slot);
    void bind(std::string_view name, vcl::TPaintBox*& slot);
    void bind(std::string_view name, vcl::TPanel*& slot);
    void bind(std::string_view name, vcl::TButton*& slot);
    void bind(std::string_view name, vcl::TGroupBox*& slot);
    void bind(std::string_view name, vcl::TImage*& slot);
    void bind(std::string_view name, vcl::TCheckBox*& slot);
    void bind(std::string_view name, vcl::TTrackBar*& slot);
    void bind(std::string_view name, vcl::TLogTable*& slot);
    void bind(std::string_view name, vcl::TRichText*& slot);
    // The widget named `name`, of the kind the form description gives the interface.
    template <typename Interface, typename Widget> Widget& ofKind(std::string_view name) const;
    // Keeps a view of a plain Qt widget as long as the form lives.
    template <typename View, typename Widget> View* own(std::string_view name);
    [[noreturn]] static void fail(std::string_view name, std::string_view kind, bool otherKind);

    QWidget& form_;
    // The views made here of plain Qt widgets.
    std::vector<std::unique_ptr<vcl::TControl>> views_;
    TForm1Controls controls_;
};

template <typename Widget> Widget& QtFormControls::Find(std::string_view name) const {
    const QString objectName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    auto* widget = form_.findChild<Widget*>(objectName);
    if (widget == nullptr)
        fail(name, Widget::staticMetaObject.className(),
             form_.findChild<QObject*>(objectName) != nullptr);
    return *widget;
}
