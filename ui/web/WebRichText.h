// The program's own rich text as page elements: headings, paragraphs and formula lines, their
// runs as <i>, <sub> and <sup>. Built with text nodes only, so no text becomes markup.
#pragma once

#include "ui/form/Controls.h"
#include "ui/web/WebControl.h"

namespace web {

class WebRichText : public WebControl<vcl::TRichText> {
public:
    using WebControl::WebControl;

    void SetDocument(const rich::Document& document) override;
};

} // namespace web
