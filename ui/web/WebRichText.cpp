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
    return nullptr;
}

} // namespace

void WebRichText::SetDocument(const rich::Document& document) {
    const val page = val::global("document");
    element_.call<void>("replaceChildren");
    for (const rich::Block& block : document) {
        val shown = page.call<val>("createElement", std::string(blockTag(block.kind)));
        if (block.kind == rich::BlockKind::Formula)
            shown.set("className", std::string("formula"));
        for (const rich::Run& run : block.runs) {
            const val text = page.call<val>("createTextNode", run.text);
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
}

} // namespace web
