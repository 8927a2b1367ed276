// A slider: an <input type="range"> over whole steps from 0. The browser moves it by mouse,
// touch and the arrow, Home and End keys; Page Up and Page Down move `pageSize` steps, which
// the page sets itself, since browsers move a tenth of the range there. The value a screen
// reader says is the form's text, with its unit.
#pragma once

#include "ui/form/Controls.h"
#include "ui/web/WebControl.h"

#include <string>

namespace web {

class WebTrackBar : public WebControl<vcl::TTrackBar> {
public:
    using WebControl::WebControl;

    void SetRange(int maximum, int pageSize) override {
        element_.set("max", std::to_string(maximum));
        element_.call<void>("setAttribute", std::string("data-page-size"),
                            std::to_string(pageSize));
    }
    [[nodiscard]] int Position() const { return element_["valueAsNumber"].as<int>(); }
    // Set from a script, the slider raises no input event, so no handler runs.
    void SetPosition(int position) override { element_.set("value", std::to_string(position)); }
    void SetValueText(const std::string& text) override {
        element_.call<void>("setAttribute", std::string("aria-valuetext"), text);
    }
};

} // namespace web
