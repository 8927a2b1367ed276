// A check box: an <input type="checkbox"> whose caption is its <label>.
#pragma once

#include "ui/form/Controls.h"
#include "ui/web/WebControl.h"

namespace web {

class WebCheckBox : public WebControl<vcl::TCheckBox> {
public:
    using WebControl::WebControl;

    [[nodiscard]] bool Checked() const override { return element_["checked"].as<bool>(); }
    // Setting the property raises no event, as a change from code should not.
    void SetChecked(bool checked) override { element_.set("checked", checked); }
};

} // namespace web
