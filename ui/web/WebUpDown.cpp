/*
 * Keeps a stepping value in step with the element's ARIA attributes and repeats steps while an
 * arrow is held. Press, the repeat timer and StepOnce all go through one step function, which
 * updates the attribute and calls the click handler only if the value moved. A nonzero timer id
 * marks an arrow as held, and Release ends that state.
 */
#include "ui/web/WebUpDown.h"

#include <emscripten/eventloop.h>

#include <algorithm>

namespace web {

namespace {

int numberAttribute(const emscripten::val& element, const char* name, int fallback) {
    const emscripten::val text = element.call<emscripten::val>("getAttribute", std::string(name));
    if (text.isNull())
        return fallback;
    return emscripten::val::global("Number")(text).as<int>();
}

} // namespace

WebUpDown::WebUpDown(emscripten::val element)
    : WebControl(std::move(element)),
      prev_(ElementById(element_["id"].as<std::string>() + "-PrevButton")),
      next_(ElementById(element_["id"].as<std::string>() + "-NextButton")) {
    stepping_.Min = numberAttribute(element_, "aria-valuemin", 0);
    stepping_.Max = numberAttribute(element_, "aria-valuemax", 100);
    // Read after the minimum, which is its fallback.
    stepping_.Position = numberAttribute(element_, "aria-valuenow", stepping_.Min);
    stepping_.Increment = numberAttribute(element_, "data-increment", 1);
}

// A pending timeout holds a plain pointer to this object, so it must be cleared before the object
// goes.
WebUpDown::~WebUpDown() {
    Release();
}

emscripten::val WebUpDown::Arrow(vcl::TUDBtnType button) const {
    return button == vcl::btNext ? next_ : prev_;
}

void WebUpDown::Press(vcl::TUDBtnType button) {
    // Ends an earlier hold first, or its timer would run on and its arrow would keep the "down"
    // class.
    Release();
    held_ = button;
    Arrow(button)["classList"].call<void>("add", std::string("down"));
    step(button);
    repeatTimer_ = emscripten_set_timeout(&WebUpDown::repeat, vcl::UpDownRepeatDelayMs, this);
}

void WebUpDown::repeat(void* self) {
    auto* upDown = static_cast<WebUpDown*>(self);
    // The next repeat is set before stepping, so that a click handler calling Release finds it and
    // can cancel it.
    upDown->repeatTimer_ =
        emscripten_set_timeout(&WebUpDown::repeat, vcl::UpDownRepeatIntervalMs, self);
    upDown->step(upDown->held_);
}

void WebUpDown::Release() {
    if (repeatTimer_ == 0)
        return;
    emscripten_clear_timeout(repeatTimer_);
    repeatTimer_ = 0;
    Arrow(held_)["classList"].call<void>("remove", std::string("down"));
}

void WebUpDown::StepOnce(vcl::TUDBtnType button) {
    step(button);
}

void WebUpDown::step(vcl::TUDBtnType button) {
    if (!stepping_.Step(button))
        return;
    element_.call<void>("setAttribute", std::string("aria-valuenow"), stepping_.Position);
    if (onClick_)
        onClick_(button);
}

// Clamps to the range, so 130 becomes 100 when the maximum is 100, and does not call the click
// handler.
void WebUpDown::SetPosition(int position) {
    stepping_.Position = std::clamp(position, stepping_.Min, stepping_.Max);
    element_.call<void>("setAttribute", std::string("aria-valuenow"), stepping_.Position);
}

void WebUpDown::SetValueText(const std::string& text) {
    element_.call<void>("setAttribute", std::string("aria-valuetext"), text);
}

} // namespace web
