// The form's view of a page element: visibility through the `hidden` attribute, focus through
// the element's own focus().
#pragma once

#include "ui/form/Controls.h"

#include <emscripten/val.h>

#include <string>
#include <utility>

namespace web {

// The element of the page with this id; the page's ids are the form's object names.
emscripten::val ElementById(const std::string& id);

template <typename ViewOf> class WebControl : public ViewOf {
public:
    // The form's interface this is a view for.
    using Interface = ViewOf;

    explicit WebControl(emscripten::val element) : element_(std::move(element)) {}

    void SetVisible(bool visible) override { element_.set("hidden", !visible); }
    [[nodiscard]] bool Visible() const override { return !element_["hidden"].template as<bool>(); }
    void SetFocus() override { element_.call<void>("focus"); }
    // The page's own `inert`: out of the Tab order, deaf to keys and clicks, hidden from screen
    // readers, and unchanged to the eye.
    void SetInert(bool inert) override { element_.set("inert", inert); }
    void SetAccessibleDescription(const std::string& description) override {
        element_.call<void>("setAttribute", std::string("aria-description"), description);
    }

    [[nodiscard]] const emscripten::val& Element() const { return element_; }

protected:
    emscripten::val element_;
};

class WebButton : public WebControl<vcl::TButton> {
public:
    using WebControl::WebControl;
    void SetEnabled(bool enabled) override { element_.set("disabled", !enabled); }
    void SetCaption(const std::string& caption) override { element_.set("textContent", caption); }
};

using WebPanel = WebControl<vcl::TPanel>;
using WebGroupBox = WebControl<vcl::TGroupBox>;

// A picture. A picture of text carries that text beside it, out of sight, as a heading and
// paragraphs that a screen reader reads and moves through as text; the picture itself is then
// left out of the reader's view.
class WebImage : public WebControl<vcl::TImage> {
public:
    using WebControl::WebControl;

    void SetAccessibleText(const std::string& text) override;
};

// A read-only <input>: its text can be selected and copied, not changed.
class WebEdit : public WebControl<vcl::TEdit> {
public:
    using WebControl::WebControl;

    void SetText(const std::string& text) override { element_.set("value", text); }
    [[nodiscard]] std::string Text() const override { return element_["value"].as<std::string>(); }
};

} // namespace web
