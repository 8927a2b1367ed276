// The up-down control over a page element holding two real arrow buttons. It steps on an
// arrow's press and, while the arrow is held, again after the desktop's delay and then at its
// constant rate; the arrow keys step it while it has the focus. Only the control as a whole
// takes the focus. Each actual change raises the click handler once; steps beyond the range
// change nothing and raise nothing.
#pragma once

#include "ui/form/Controls.h"
#include "ui/form/UpDownStepping.h"
#include "ui/web/WebControl.h"

#include <emscripten/val.h>

#include <functional>

namespace web {

class WebUpDown : public WebControl<vcl::TUpDown> {
public:
    using ClickHandler = std::function<void(vcl::TUDBtnType)>;

    // Range, position and increment come from the element's attributes, which the page takes
    // from the form description.
    explicit WebUpDown(emscripten::val element);
    ~WebUpDown() override;
    WebUpDown(const WebUpDown&) = delete;
    WebUpDown& operator=(const WebUpDown&) = delete;

    void SetClickHandler(ClickHandler handler) { onClick_ = std::move(handler); }

    [[nodiscard]] int Position() const { return stepping_.Position; }
    void SetPosition(int position) override;
    void SetValueText(const std::string& text) override;

    // An arrow went down: one step now, more while it stays down.
    void Press(vcl::TUDBtnType button);
    // The arrow came up, or the pointer left it, or the page lost the input.
    void Release();
    // One step without repeating: an arrow key, or an arrow pressed by assistive technology.
    void StepOnce(vcl::TUDBtnType button) override;

    [[nodiscard]] emscripten::val Arrow(vcl::TUDBtnType button) const;

private:
    static void repeat(void* self);
    void step(vcl::TUDBtnType button);

    vcl::UpDownStepping stepping_;
    ClickHandler onClick_;
    emscripten::val prev_;
    emscripten::val next_;
    long repeatTimer_ = 0;
    vcl::TUDBtnType held_ = vcl::btNext;
};

} // namespace web
