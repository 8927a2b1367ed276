/*
 * Builds the page's view for each control in the form's binding description. For every slot, the
 * pointer's type selects the view class through ViewFor, the page element is looked up and
 * checked, and the slot is pointed at the new view. The views belong to views_, so the pointers in
 * controls_ are good only as long as this object lives.
 */
#include "ui/web/WebFormControls.h"

#include "ui/web/WebCheckBox.h"
#include "ui/web/WebControl.h"
#include "ui/web/WebLogTable.h"
#include "ui/web/WebPaintBox.h"
#include "ui/web/WebRichText.h"
#include "ui/web/WebTrackBar.h"
#include "ui/web/WebUpDown.h"

#include <stdexcept>
#include <type_traits>

namespace web {

using emscripten::val;

namespace {

// The page's view for each kind of control the form binds.
template <typename Interface> struct ViewFor;
// The general template has no definition, so binding a kind of control without a line here fails
// to compile.
template <> struct ViewFor<vcl::TUpDown> { using Type = WebUpDown; };
template <> struct ViewFor<vcl::TEdit> { using Type = WebEdit; };
template <> struct ViewFor<vcl::TPaintBox> { using Type = WebPaintBox; };
template <> struct ViewFor<vcl::TPanel> { using Type = WebPanel; };
template <> struct ViewFor<vcl::TButton> { using Type = WebButton; };
template <> struct ViewFor<vcl::TGroupBox> { using Type = WebGroupBox; };
template <> struct ViewFor<vcl::TImage> { using Type = WebImage; };
template <> struct ViewFor<vcl::TCheckBox> { using Type = WebCheckBox; };
template <> struct ViewFor<vcl::TLogTable> { using Type = WebLogTable; };
template <> struct ViewFor<vcl::TRichText> { using Type = WebRichText; };
template <> struct ViewFor<vcl::TTrackBar> { using Type = WebTrackBar; };

} // namespace

WebFormControls::WebFormControls() {
    BindFormControls(controls_, [this](std::string_view name, auto*& slot) {
        using Interface = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
        bind<typename ViewFor<Interface>::Type>(name, slot);
    });
}

WebFormControls::~WebFormControls() = default;

val WebFormControls::elementOfKind(std::string_view name, std::string_view kind) {
    const val element = ElementById(std::string(name));
    // Remembered so that the message can tell a missing element from one of another kind.
    const bool found = !element.isNull() && !element.isUndefined();
    if (found && !element.call<val>("closest", "." + std::string(kind)).isNull())
        return element;
    // The page's start message reports it: the page and the program do not belong together.
    throw std::runtime_error("The page has no " + std::string(kind) + " \"" + std::string(name) +
                             "\"" + (found ? " (it is of another kind)" : ""));
}

template <typename View>
void WebFormControls::bind(std::string_view name, typename View::Interface*& slot) {
    auto view = std::make_unique<View>(elementOfKind(name, ControlKind<typename View::Interface>));
    slot = view.get();
    // Moving the owning pointer leaves the view at its address, so the slot stays valid. A name
    // may be bound only once: emplace keeps the first view, and a second would be destroyed with
    // its slot still pointing at it.
    views_.emplace(std::string(name), std::move(view));
}

} // namespace web
