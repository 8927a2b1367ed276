// A check box: an <input type="checkbox"> whose caption is its <label>.
#pragma once

#include "ui/form/Controls.h"
#include "ui/web/WebControl.h"

namespace web {

class WebCheckBox : public WebControl<vcl::TCheckBox> {
public:
    using WebControl::WebControl;

    [[nodiscard]] bool Checked() const override { return element_["checked"].as<bool>(); }
};

} // namespace web
