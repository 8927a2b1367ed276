#include "ui/web/WebClipboard.h"

#include <emscripten/val.h>

namespace web {

using emscripten::val;

void WebClipboard::SetText(const std::string& utf8) {
    const val document = val::global("document");
    const val focused = document["activeElement"];
    val field = document.call<val>("createElement", std::string("textarea"));
    field.set("value", utf8);
    field.set("readOnly", true);
    field.set("className", std::string("clipboard-scratch"));
    field.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    document["body"].call<void>("append", field);
    field.call<void>("select");
    const bool copied = document.call<bool>("execCommand", std::string("copy"));
    field.call<void>("remove");
    if (!focused.isNull() && !focused.isUndefined())
        focused.call<void>("focus");
    if (copied)
        return;
    const val clipboard = val::global("navigator")["clipboard"];
    if (clipboard.isUndefined())
        return;
    // Nothing more to try if this is refused too: Function.prototype is a function that does
    // nothing, so a refusal is not reported as an error of the page.
    clipboard.call<val>("writeText", utf8)
        .call<void>("catch", val::global("Function")["prototype"]);
}

} // namespace web
