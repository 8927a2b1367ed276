// The page's event type for each kind of the input table's events: a button raises "click", a
// check box the user toggles raises "change", a text field the user types in "input", and a
// slider "input" at each step of a drag.
#pragma once

#include "ui/form/InputRules.h"

namespace web {

constexpr const char* PageEventType(input::ControlEvent event) {
    switch (event) {
    case input::ControlEvent::Click:
        return "click";
    case input::ControlEvent::Toggle:
        return "change";
    case input::ControlEvent::TextEdited:
    case input::ControlEvent::Change:
        break;
    }
    return "input";
}

} // namespace web
