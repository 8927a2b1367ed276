/*
 * Finds page elements by id and gives a picture its spoken text. That text sits in one block per
 * picture, found again by an id made from the picture's own, so a later call refills the block
 * rather than adding another.
 */
#include "ui/web/WebControl.h"

#include <cstddef>

namespace web {

emscripten::val ElementById(const std::string& id) {
    emscripten::val element =
        emscripten::val::global("document").call<emscripten::val>("getElementById", id);
    // The page is generated from the same form description; a missing control is a build fault.
    if (element.isNull())
        emscripten::val::global("console").call<void>("error", "no element " + id);
    // A null element is logged but still returned, so a caller that needs the control must check
    // for it, as elementOfKind does.
    return element;
}

void WebImage::SetAccessibleText(const std::string& text) {
    const emscripten::val document = emscripten::val::global("document");
    const std::string id = element_["id"].as<std::string>() + "-text";
    emscripten::val block = document.call<emscripten::val>("getElementById", id);
    if (block.isNull()) {
        block = document.call<emscripten::val>("createElement", std::string("div"));
        block.set("id", id);
        block.set("className", "spoken-only");
        element_.call<void>("after", block);
    }
    // Emptying the text also removes the heading and paragraphs of an earlier call, which would
    // otherwise pile up.
    block.set("textContent", std::string());
    // Blank lines part the paragraphs; the first is the heading.
    bool heading = true;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find("\n\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string paragraph = text.substr(start, end - start);
        while (!paragraph.empty() && paragraph.back() == '\n')
            paragraph.pop_back();
        // Four line breaks in a row leave an empty piece between them; it is skipped and does not
        // use up the heading.
        if (!paragraph.empty()) {
            emscripten::val element =
                document.call<emscripten::val>("createElement", std::string(heading ? "h1" : "p"));
            element.set("textContent", paragraph);
            block.call<void>("append", element);
            heading = false;
        }
        // After the last piece this lands beyond the end of the text, which ends the loop.
        start = end + 2;
    }
    element_.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
}

} // namespace web
