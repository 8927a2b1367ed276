#include "ui/form/InputRules.h"

#include "ui/form/ProtocolPage.h"
#include "ui/form/Unit1.h"

#include <array>

namespace input {

namespace {

// The log page's own handlers; without a log page the form records nothing.
template <void (ProtocolPage::*handler)()> void onProtocolPage(TForm1& form) {
    if (ProtocolPage* page = form.Protocol())
        (page->*handler)();
}

constexpr std::array Bindings = {
    ControlBinding{"Button1", ControlEvent::Click, [](TForm1& f) { f.Button1Click(); }},
    ControlBinding{"Button2", ControlEvent::Click, [](TForm1& f) { f.Button2Click(); }},
    ControlBinding{"Button3", ControlEvent::Click, [](TForm1& f) { f.Button3Click(); }},
    ControlBinding{"ProtocolButton", ControlEvent::Click,
                   [](TForm1& f) { f.ProtocolButtonClick(); }},
    ControlBinding{"RecordButton", ControlEvent::Click, [](TForm1& f) { f.RecordButtonClick(); }},
    ControlBinding{"ProtocolBackButton", ControlEvent::Click,
                   [](TForm1& f) { f.ProtocolBackButtonClick(); }},
    ControlBinding{"DeleteRowButton", ControlEvent::Click,
                   onProtocolPage<&ProtocolPage::DeleteRowButtonClick>},
    ControlBinding{"DeleteAllButton", ControlEvent::Click,
                   onProtocolPage<&ProtocolPage::DeleteAllButtonClick>},
    ControlBinding{"CopyButton", ControlEvent::Click,
                   onProtocolPage<&ProtocolPage::CopyButtonClick>},
    ControlBinding{"SaveCsvButton", ControlEvent::Click,
                   onProtocolPage<&ProtocolPage::SaveCsvButtonClick>},
    ControlBinding{"SaveChartButton", ControlEvent::Click,
                   onProtocolPage<&ProtocolPage::SaveChartButtonClick>},
    ControlBinding{"OpenButton", ControlEvent::Click,
                   onProtocolPage<&ProtocolPage::OpenButtonClick>},
    ControlBinding{"PrintButton", ControlEvent::Click,
                   onProtocolPage<&ProtocolPage::PrintButtonClick>},
    ControlBinding{"KeplerCheckBox", ControlEvent::Toggle,
                   onProtocolPage<&ProtocolPage::KeplerCheckBoxClick>},
    ControlBinding{"SelfComputeCheckBox", ControlEvent::Toggle,
                   onProtocolPage<&ProtocolPage::SelfComputeCheckBoxClick>},
    ControlBinding{"ExplainButton", ControlEvent::Click, [](TForm1& f) { f.ExplainButtonClick(); }},
    ControlBinding{"ExplainBackButton", ControlEvent::Click,
                   [](TForm1& f) { f.ExplainBackButtonClick(); }},
    ControlBinding{"CheckButton", ControlEvent::Click,
                   onProtocolPage<&ProtocolPage::CheckButtonClick>},
    ControlBinding{"MassChartCheckBox", ControlEvent::Toggle,
                   onProtocolPage<&ProtocolPage::MassChartCheckBoxClick>},
};

struct KeyBinding {
    std::string_view Control;
    std::string_view Key;
    KeyAction Action;
};

constexpr std::array Keys = {
    // M records while the telescope is being pointed, with or without Shift.
    KeyBinding{"UpDown1", "m", KeyAction::Record},
    KeyBinding{"UpDown1", "M", KeyAction::Record},
    KeyBinding{"LogTable", "Delete", KeyAction::DeleteRow},
    // Escape leaves the info page, the log's page or the explanation of the chart (back to the
    // log's page) wherever the focus is.
    KeyBinding{"", "Escape", KeyAction::LeavePage},
};

bool browserOrDesktopKey(KeyModifiers modifiers) {
    return modifiers.Alt || modifiers.Ctrl || modifiers.Meta;
}

} // namespace

std::span<const ControlBinding> ControlBindings() {
    return Bindings;
}

std::optional<vcl::TUDBtnType> ArrowKeyStep(std::string_view key, KeyModifiers modifiers) {
    if (browserOrDesktopKey(modifiers))
        return std::nullopt;
    if (key == "ArrowRight" || key == "ArrowUp")
        return vcl::btNext;
    if (key == "ArrowLeft" || key == "ArrowDown")
        return vcl::btPrev;
    return std::nullopt;
}

KeyAction KeyActionFor(std::string_view control, std::string_view key, KeyModifiers modifiers) {
    if (browserOrDesktopKey(modifiers))
        return KeyAction::None;
    for (const KeyBinding& binding : Keys)
        if (binding.Key == key && binding.Control == control)
            return binding.Action;
    return KeyAction::None;
}

} // namespace input
