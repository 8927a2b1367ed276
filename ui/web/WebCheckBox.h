// A check box: an <input type="checkbox"> whose caption is its <label>.
#pragma once

#include "ui/form/Controls.h"
#include "ui/web/WebControl.h"

namespace web {

class WebCheckBox : public WebControl<vcl::TCheckBox> {
public:
    using WebControl::WebControl;

    [[nodiscard]] bool Checked() const override { return element_["checked"].as<bool>(); }
    // Set from a script, the box raises no change event, so no handler runs.
    void SetChecked(bool checked) override { element_.set("checked", checked); }
    void SetLocked(bool locked) override { element_.set("disabled", locked); }
};

} // namespace web
