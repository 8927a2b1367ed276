#include "ui/web/WebControl.h"

namespace web {

emscripten::val ElementById(const std::string& id) {
    emscripten::val element =
        emscripten::val::global("document").call<emscripten::val>("getElementById", id);
    // The page is generated from the same form description; a missing control is a build fault.
    if (element.isNull())
        emscripten::val::global("console").call<void>("error", "no element " + id);
    return element;
}

} // namespace web
