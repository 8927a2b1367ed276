/*
 * Fills the form's table of control pointers once, during construction, looking each control up by
 * name. The pointer type of a slot selects a bind overload, which states the widget class to
 * expect, and ofKind checks the widget found or ends the program. A widget that implements the
 * form's interface goes into its slot directly; any other gets a view, owned by views_.
 */
#include "ui/qt/QtFormControls.h"

#include "ui/qt/QtControl.h"
#include "ui/qt/QtImage.h"
#include "ui/qt/QtLogTable.h"
#include "ui/qt/QtPaintBox.h"
#include "ui/qt/QtRichText.h"
#include "ui/qt/QtTrackBar.h"
#include "ui/qt/QtUpDown.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QSlider>
#include <QTextBrowser>
#include <QTreeWidget>

#include <string>

QtFormControls::QtFormControls(QWidget& form) : form_(form) {
    BindFormControls(controls_, [this](std::string_view name, auto*& slot) { bind(name, slot); });
}

// Frees the views, so pointers to them taken from Controls() dangle afterwards.
QtFormControls::~QtFormControls() = default;

void QtFormControls::fail(std::string_view name, std::string_view kind, bool otherKind) {
    // Copied because a string_view need not end in the null that %s relies on.
    const std::string named(name);
    const std::string kindName(kind);
    qFatal("The form has no %s named \"%s\"%s", kindName.c_str(), named.c_str(),
           otherKind ? " (it is of another kind)" : "");
}

template <typename Interface, typename Widget>
Widget& QtFormControls::ofKind(std::string_view name) const {
    // The kind's class in the form description, which the page checks as well.
    constexpr std::string_view kind = ControlKind<Interface>;
    // Looked up as a plain QWidget, so that a widget of the wrong class gets as far as the kind
    // check.
    QWidget& widget = Find<QWidget>(name);
    auto* typed = dynamic_cast<Widget*>(&widget);
    // The cast proves the C++ class the caller uses; inherits also demands the description's class
    // or a descendant, and needs null-terminated text.
    if (typed == nullptr || !widget.inherits(kind.data()))
        fail(name, kind, true);
    return *typed;
}

template <typename View, typename Widget> View* QtFormControls::own(std::string_view name) {
    auto view = std::make_unique<View>(&ofKind<typename View::Interface, Widget>(name));
    View* bound = view.get();
    // A growing vector moves only the unique_ptrs, so views already bound keep their addresses.
    views_.push_back(std::move(view));
    return bound;
}

// The form's own widgets are its views already.
void QtFormControls::bind(std::string_view name, vcl::TUpDown*& slot) {
    slot = &ofKind<vcl::TUpDown, QtUpDown>(name);
}
void QtFormControls::bind(std::string_view name, vcl::TPaintBox*& slot) {
    slot = &ofKind<vcl::TPaintBox, QtPaintBox>(name);
}
void QtFormControls::bind(std::string_view name, vcl::TImage*& slot) {
    slot = &ofKind<vcl::TImage, QtImage>(name);
}

void QtFormControls::bind(std::string_view name, vcl::TEdit*& slot) {
    slot = own<QtEdit, QLineEdit>(name);
}
void QtFormControls::bind(std::string_view name, vcl::TPanel*& slot) {
    // QTreeWidget and QTextBrowser derive from QFrame too, so the cast alone would accept them
    // here.
    slot = own<QtPanel, QFrame>(name);
}
void QtFormControls::bind(std::string_view name, vcl::TButton*& slot) {
    slot = own<QtButton, QAbstractButton>(name);
}
void QtFormControls::bind(std::string_view name, vcl::TGroupBox*& slot) {
    slot = own<QtGroupBox, QGroupBox>(name);
}
void QtFormControls::bind(std::string_view name, vcl::TCheckBox*& slot) {
    slot = own<QtCheckBox, QCheckBox>(name);
}
void QtFormControls::bind(std::string_view name, vcl::TRichText*& slot) {
    slot = own<QtRichText, QTextBrowser>(name);
}
void QtFormControls::bind(std::string_view name, vcl::TTrackBar*& slot) {
    slot = own<QtTrackBar, QSlider>(name);
}
void QtFormControls::bind(std::string_view name, vcl::TLogTable*& slot) {
    slot = own<QtLogTable, QTreeWidget>(name);
}
