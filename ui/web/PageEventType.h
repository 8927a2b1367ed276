// The page's event type for each kind of the input table's events: a button raises "click", a
// check box the user toggles raises "change", a slider raises "input" at each step of a drag.
#pragma once

#include "ui/form/InputRules.h"

namespace web {

constexpr const char* PageEventType(input::ControlEvent event) {
    return event == input::ControlEvent::Click    ? "click"
           : event == input::ControlEvent::Toggle ? "change"
                                                  : "input";
}

} // namespace web
