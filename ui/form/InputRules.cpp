#include "ui/form/InputRules.h"

#include "ui/form/Unit1.h"
#include "ui/form/pages/ProtocolPage.h"

#include <algorithm>
#include <array>

namespace input {

namespace {

// The log page's own handlers.
template <void (ProtocolPage::*handler)()>
void onProtocolPage(TForm1& form, const EventValue& /*value*/) {
    (form.Protocol().*handler)();
}

// A box that changes only how the chart shows the log.
template <bool pages::LogMode::*flag> void chartView(TForm1& form, const EventValue& value) {
    form.Protocol().ChangeChartView(flag, CheckedIn(value));
}

// The mass model's page's own handlers.
template <void (MassModelPage::*handler)()>
void onMassModelPage(TForm1& form, const EventValue& /*value*/) {
    (form.MassModel().*handler)();
}

// A slider of the mass model moved to a step.
template <void (MassModelPage::*handler)(int)>
void massSlider(TForm1& form, const EventValue& value) {
    (form.MassModel().*handler)(StepIn(value));
}

// A box that switches one of the mass model's curves.
template <bool pages::MassModelView::*curve> void massCurve(TForm1& form, const EventValue& value) {
    form.MassModel().ChangeCurve(curve, CheckedIn(value));
}

constexpr std::array Bindings = {
    ControlBinding{"Button1", ControlEvent::Click,
                   [](TForm1& f, const EventValue& /*value*/) { f.Button1Click(); }},
    ControlBinding{"Button2", ControlEvent::Click,
                   [](TForm1& f, const EventValue& /*value*/) { f.Button2Click(); }},
    ControlBinding{"Button3", ControlEvent::Click,
                   [](TForm1& f, const EventValue& /*value*/) { f.Button3Click(); }},
    ControlBinding{"ProtocolButton", ControlEvent::Click,
                   [](TForm1& f, const EventValue& /*value*/) { f.ProtocolButtonClick(); }},
    ControlBinding{"RecordButton", ControlEvent::Click,
                   [](TForm1& f, const EventValue& /*value*/) { f.RecordButtonClick(); }},
    ControlBinding{"ProtocolBackButton", ControlEvent::Click,
                   [](TForm1& f, const EventValue& /*value*/) { f.ProtocolBackButtonClick(); }},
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
    ControlBinding{"UndoButton", ControlEvent::Click,
                   onProtocolPage<&ProtocolPage::UndoButtonClick>},
    ControlBinding{
        "NameEdit", ControlEvent::TextEdited,
        [](TForm1& f, const EventValue& value) { f.Protocol().NameEditChange(TextIn(value)); }},
    ControlBinding{"KeplerCheckBox", ControlEvent::Toggle, chartView<&pages::LogMode::Kepler>},
    ControlBinding{"SelfComputeCheckBox", ControlEvent::Toggle,
                   [](TForm1& f, const EventValue& value) {
                       f.Protocol().SelfComputeCheckBoxClick(CheckedIn(value));
                   }},
    ControlBinding{"ExplainButton", ControlEvent::Click,
                   [](TForm1& f, const EventValue& /*value*/) { f.ExplainButtonClick(); }},
    ControlBinding{"ExplainBackButton", ControlEvent::Click,
                   [](TForm1& f, const EventValue& /*value*/) { f.ExplainBackButtonClick(); }},
    ControlBinding{"CheckButton", ControlEvent::Click,
                   onProtocolPage<&ProtocolPage::CheckButtonClick>},
    ControlBinding{"MassChartCheckBox", ControlEvent::Toggle, chartView<&pages::LogMode::MassView>},
    ControlBinding{"MassModelButton", ControlEvent::Click,
                   [](TForm1& f, const EventValue& /*value*/) { f.MassModelButtonClick(); }},
    ControlBinding{"MassModelBackButton", ControlEvent::Click,
                   [](TForm1& f, const EventValue& /*value*/) { f.MassModelBackButtonClick(); }},
    ControlBinding{"MassToLightTrackBar", ControlEvent::Change,
                   massSlider<&MassModelPage::MassToLightTrackBarChange>},
    ControlBinding{"CoreRadiusTrackBar", ControlEvent::Change,
                   massSlider<&MassModelPage::CoreRadiusTrackBarChange>},
    ControlBinding{"AsymptoticSpeedTrackBar", ControlEvent::Change,
                   massSlider<&MassModelPage::AsymptoticSpeedTrackBarChange>},
    ControlBinding{"BestFitButton", ControlEvent::Click,
                   onMassModelPage<&MassModelPage::BestFitButtonClick>},
    ControlBinding{"VisibleOnlyButton", ControlEvent::Click,
                   onMassModelPage<&MassModelPage::VisibleOnlyButtonClick>},
    ControlBinding{"MassSaveChartButton", ControlEvent::Click,
                   onMassModelPage<&MassModelPage::SaveChartButtonClick>},
    ControlBinding{"PublishedCurveCheckBox", ControlEvent::Toggle,
                   massCurve<&pages::MassModelView::Published>},
    ControlBinding{"OwnCurveCheckBox", ControlEvent::Toggle, massCurve<&pages::MassModelView::Own>},
    ControlBinding{"GasCurveCheckBox", ControlEvent::Toggle, massCurve<&pages::MassModelView::Gas>},
    ControlBinding{"StarsCurveCheckBox", ControlEvent::Toggle,
                   massCurve<&pages::MassModelView::Stars>},
    ControlBinding{"VisibleCurveCheckBox", ControlEvent::Toggle,
                   massCurve<&pages::MassModelView::Visible>},
    ControlBinding{"HaloCurveCheckBox", ControlEvent::Toggle,
                   massCurve<&pages::MassModelView::Halo>},
    ControlBinding{"SumCurveCheckBox", ControlEvent::Toggle, massCurve<&pages::MassModelView::Sum>},
};

bool recordKey(TForm1& form) {
    form.RecordButtonClick();
    return true;
}

bool deleteRowKey(TForm1& form) {
    form.Protocol().DeleteRowButtonClick();
    return true;
}

bool leavePageKey(TForm1& form) {
    form.FormEscapeKey();
    return true;
}

// Ctrl+Z is the log page's; elsewhere it stays the desktop's or the browser's.
bool undoKey(TForm1& form) {
    if (form.State().OpenPage != pages::Page::Log)
        return false;
    form.Protocol().UndoButtonClick();
    return true;
}

constexpr std::array Keys = {
    // M records while the telescope is being pointed, with or without Shift.
    KeyBinding{"UpDown1", "m", KeyAction::Record, recordKey},
    KeyBinding{"UpDown1", "M", KeyAction::Record, recordKey},
    KeyBinding{"LogTable", "Delete", KeyAction::DeleteRow, deleteRowKey},
    // Ctrl+Z takes a deletion back on the log's page, as in every program.
    KeyBinding{"", "z", KeyAction::Undo, undoKey, true},
    // Escape leaves the info page, the log's page, the explanation of the chart or the mass model
    // (both back to the log's page) wherever the focus is.
    KeyBinding{"", "Escape", KeyAction::LeavePage, leavePageKey},
};

// Whether a key names one character that typing puts into a text: not a named key such as
// "Enter" or "F2", not a space, not a control character.
bool typedCharacter(std::string_view key) {
    const auto codePoints = std::count_if(key.begin(), key.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    });
    const auto first = key.empty() ? 0U : static_cast<unsigned char>(key.front());
    return codePoints == 1 && first > 0x20U && first != 0x7FU;
}

} // namespace

bool CheckedIn(const EventValue& value) {
    const bool* checked = std::get_if<bool>(&value);
    return checked != nullptr && *checked;
}

int StepIn(const EventValue& value) {
    const int* step = std::get_if<int>(&value);
    return step != nullptr ? *step : 0;
}

std::string TextIn(const EventValue& value) {
    const std::string* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : std::string();
}

std::span<const ControlBinding> ControlBindings() {
    return Bindings;
}

std::span<const KeyBinding> KeyBindings() {
    return Keys;
}

bool BrowserOrDesktopKey(KeyModifiers modifiers) {
    return modifiers.Alt || modifiers.Ctrl || modifiers.Meta;
}

CellEditStart CellEditKey(std::string_view key, KeyModifiers modifiers) {
    if (BrowserOrDesktopKey(modifiers))
        return CellEditStart::None;
    if (key == "F2" || key == "Enter")
        return CellEditStart::KeepText;
    // Typing starts a new value, as in a spreadsheet.
    return typedCharacter(key) ? CellEditStart::TypedText : CellEditStart::None;
}

std::optional<vcl::TUDBtnType> ArrowKeyStep(std::string_view key, KeyModifiers modifiers) {
    if (BrowserOrDesktopKey(modifiers))
        return std::nullopt;
    if (key == "ArrowRight" || key == "ArrowUp")
        return vcl::btNext;
    if (key == "ArrowLeft" || key == "ArrowDown")
        return vcl::btPrev;
    return std::nullopt;
}

const KeyBinding* KeyBindingFor(std::string_view control, std::string_view key,
                                KeyModifiers modifiers) {
    for (const KeyBinding& binding : Keys) {
        if (binding.Key != key || binding.Control != control)
            continue;
        // A shortcut of the form's own needs Ctrl (or the Command key) and nothing but Shift;
        // any other key is the browser's or the desktop's with Alt, Ctrl or Meta.
        const bool matches = binding.WithCtrl ? (modifiers.Ctrl || modifiers.Meta) && !modifiers.Alt
                                              : !BrowserOrDesktopKey(modifiers);
        if (matches)
            return &binding;
    }
    return nullptr;
}

KeyAction KeyActionFor(std::string_view control, std::string_view key, KeyModifiers modifiers) {
    const KeyBinding* binding = KeyBindingFor(control, key, modifiers);
    return binding != nullptr ? binding->Action : KeyAction::None;
}

} // namespace input
