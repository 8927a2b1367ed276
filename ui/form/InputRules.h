// Which control's event runs which of the form's handlers, and which keys do what: one table that
// both editions read, so a new button is one entry in the form description and one here.
#pragma once

#include "model/log_export.h"
#include "ui/form/Controls.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

class TForm1;

namespace input {

// The spectrum is drawn again with fresh noise this often.
inline constexpr int Timer1IntervalMs = 200;
// What the velocity readings show while the students compute the velocity themselves.
inline constexpr std::string_view HiddenVelocityText = model::HiddenVelocityText;

// A button pressed, a check box whose state the user changed, a text field the user typed in, or
// a slider the user moved.
enum class ControlEvent { Click, Toggle, TextEdited, Change };

// What the user left the control at, carried by its event into the form's state: nothing for a
// click, a box's state, a slider's step, a field's text.
using EventValue = std::variant<std::monostate, bool, int, std::string>;

// The value an event carried, or the kind's empty value where it carried another kind.
[[nodiscard]] bool CheckedIn(const EventValue& value);
[[nodiscard]] int StepIn(const EventValue& value);
[[nodiscard]] std::string TextIn(const EventValue& value);

struct ControlBinding {
    std::string_view Control; // the control's name in the form description
    ControlEvent Event;
    void (*Handler)(TForm1& form, const EventValue& value);
};

// Every control whose event the editions deliver to the form.
[[nodiscard]] std::span<const ControlBinding> ControlBindings();

struct KeyModifiers {
    bool Alt = false;
    bool Ctrl = false;
    bool Meta = false;
    bool Shift = false;
};

// Keys are named as a browser names them: "ArrowLeft", "Delete", "Escape", or the character.
// An arrow key steps the up-down control while Alt, Ctrl and Meta are up (with them it belongs
// to the browser or the desktop); Shift makes no difference.
[[nodiscard]] std::optional<vcl::TUDBtnType> ArrowKeyStep(std::string_view key,
                                                          KeyModifiers modifiers);

// Alt, Ctrl and Meta make a key the browser's or the desktop's, never the form's.
[[nodiscard]] bool BrowserOrDesktopKey(KeyModifiers modifiers);

// What a key does beyond stepping, on the named control; "" names the window as a whole, which
// sees the keys that no control took.
enum class KeyAction { None, Record, DeleteRow, LeavePage, Undo };
[[nodiscard]] KeyAction KeyActionFor(std::string_view control, std::string_view key,
                                     KeyModifiers modifiers);

struct KeyBinding {
    std::string_view Control; // "" for the window as a whole
    std::string_view Key;
    KeyAction Action;
    // Runs the action on the form; false where it does nothing in the form's state now, so the
    // edition passes the key on.
    bool (*Handler)(TForm1& form);
    // A shortcut: only with Ctrl (or Meta, the Command key), never with Alt.
    bool WithCtrl = false;
};

// The binding of a key on the named control, or none.
[[nodiscard]] const KeyBinding* KeyBindingFor(std::string_view control, std::string_view key,
                                              KeyModifiers modifiers);

// Every key with an action, so that each edition delivers exactly these to the form.
[[nodiscard]] std::span<const KeyBinding> KeyBindings();

// On the log's table with an editable column and a selected row, like a spreadsheet: F2 and
// Return edit the cell's text, a typed character starts a new text with it.
enum class CellEditStart { None, KeepText, TypedText };
[[nodiscard]] CellEditStart CellEditKey(std::string_view key, KeyModifiers modifiers);

} // namespace input
