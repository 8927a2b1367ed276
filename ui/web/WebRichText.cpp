/*
 * Shows a rich-text document as child elements of the control's element, touching the page as
 * little as it can on later calls. When a new document has the same blocks and run styles as the
 * one shown, only the text nodes whose text differs are rewritten; otherwise the element is
 * emptied and built anew. Both ways end by storing the document, because the next comparison and
 * the indexing of the text nodes rely on it matching the page.
 */
#include "ui/web/WebRichText.h"

#include <string>

namespace web {

namespace {

using emscripten::val;

const char* blockTag(rich::BlockKind kind) {
    switch (kind) {
    case rich::BlockKind::Title:
        return "h1";
    case rich::BlockKind::Section:
        return "h2";
    case rich::BlockKind::Formula:
    case rich::BlockKind::Paragraph:
        break;
    }
    return "p";
}

const char* runTag(rich::RunStyle style) {
    switch (style) {
    case rich::RunStyle::Variable:
        return "i";
    case rich::RunStyle::Subscript:
        return "sub";
    case rich::RunStyle::Superscript:
        return "sup";
    case rich::RunStyle::Text:
        break;
    }
    // Null stands for plain text, whose node goes straight into the block without an element
    // around it.
    return nullptr;
}

} // namespace

// Compares block kinds, run counts and run styles, but not texts, so a true result means that each
// stored text node still fits its run.
bool WebRichText::shapedAsShown(const rich::Document& document) const {
    if (document.size() != shown_.size())
        return false;
    for (std::size_t b = 0; b < document.size(); ++b) {
        const rich::Block& block = document[b];
        const rich::Block& shown = shown_[b];
        if (block.kind != shown.kind || block.runs.size() != shown.runs.size())
            return false;
        for (std::size_t r = 0; r < block.runs.size(); ++r)
            if (block.runs[r].style != shown.runs[r].style)
                return false;
    }
    return true;
}

void WebRichText::SetDocument(const rich::Document& document) {
    if (!shown_.empty() && shapedAsShown(document)) {
        // Counts runs across all blocks, unchanged ones included: after a first block of 2 runs,
        // the second block's first run is texts_[2].
        std::size_t node = 0;
        for (std::size_t b = 0; b < document.size(); ++b)
            for (std::size_t r = 0; r < document[b].runs.size(); ++r, ++node)
                if (document[b].runs[r].text != shown_[b].runs[r].text)
                    texts_[node].set("data", document[b].runs[r].text);
        shown_ = document;
        return;
    }
    const val page = val::global("document");
    element_.call<void>("replaceChildren");
    texts_.clear();
    for (const rich::Block& block : document) {
        val shown = page.call<val>("createElement", std::string(blockTag(block.kind)));
        if (block.kind == rich::BlockKind::Formula)
            shown.set("className", std::string("formula"));
        for (const rich::Run& run : block.runs) {
            const val text = page.call<val>("createTextNode", run.text);
            texts_.push_back(text);
            if (const char* tag = runTag(run.style)) {
                val styled = page.call<val>("createElement", std::string(tag));
                styled.call<void>("append", text);
                shown.call<void>("append", styled);
            } else {
                shown.call<void>("append", text);
            }
        }
        element_.call<void>("append", shown);
    }
    shown_ = document;
}

} // namespace web
