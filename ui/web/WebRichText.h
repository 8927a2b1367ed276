// The program's own rich text as page elements: headings, paragraphs and formula lines, their
// runs as <i>, <sub> and <sup>. Built with text nodes only, so no text becomes markup.
#pragma once

#include "ui/form/Controls.h"
#include "ui/web/WebControl.h"

#include <emscripten/val.h>

#include <vector>

namespace web {

class WebRichText : public WebControl<vcl::TRichText> {
public:
    using WebControl::WebControl;

    void SetDocument(const rich::Document& document) override;

private:
    [[nodiscard]] bool shapedAsShown(const rich::Document& document) const;

    // What is shown: the document, and a text node for each of its runs, in order. A document of
    // the same shape (the mass model's figures after a slider's step) changes only the texts
    // that differ: new elements had the page work out the styles of some 200 elements.
    rich::Document shown_;
    std::vector<emscripten::val> texts_;
};

} // namespace web
