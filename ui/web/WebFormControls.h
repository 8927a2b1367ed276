// The page's side of the form's one binding description (FormControls.h): finds each control of
// the form by its id, which is its name in the form description, checks that the element is of
// the kind the form needs (the page marks it with the description's class), and gives the form
// its view of it. A missing or wrong element stops the start with a message: the form must never
// run with a control missing or swapped.
#pragma once

#include "ui/form/FormControls.h"

#include <emscripten/val.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace web {

class WebFormControls {
public:
    WebFormControls();
    WebFormControls(const WebFormControls&) = delete;
    WebFormControls& operator=(const WebFormControls&) = delete;
    ~WebFormControls();

    [[nodiscard]] const TForm1Controls& Controls() const { return controls_; }

    // The view made for the named control, as the page's own class; the window reaches the
    // page's side of a few (the arrows' events, the canvases' pixels) through it.
    template <typename View> [[nodiscard]] View& Get(std::string_view name) const {
        return dynamic_cast<View&>(*views_.at(std::string(name)));
    }

private:
    template <typename View> void bind(std::string_view name, typename View::Interface*& slot);
    // The element with the id `name` inside the element of class `kind` (itself, or for a check
    // box the label around it); stops the start otherwise.
    [[nodiscard]] static emscripten::val elementOfKind(std::string_view name,
                                                       std::string_view kind);

    std::map<std::string, std::unique_ptr<vcl::TControl>, std::less<>> views_;
    TForm1Controls controls_;
};

} // namespace web
