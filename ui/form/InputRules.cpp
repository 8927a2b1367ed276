#include "ui/form/InputRules.h"

#include "ui/form/Unit1.h"
#include "ui/form/pages/ProtocolPage.h"

#include <algorithm>
#include <array>

namespace input {

namespace {

// The log page's own handlers.
template <void (ProtocolPage::*handler)()> void onProtocolPage(TForm1& form, bool /*checked*/) {
    (form.Protocol().*handler)();
}

// A box that changes only how the chart shows the log.
template <bool pages::LogMode::*flag> void chartView(TForm1& form, bool checked) {
    form.Protocol().ChangeChartView(flag, checked);
}

// The mass model's page's own handlers.
template <void (MassModelPage::*handler)()> void onMassModelPage(TForm1& form, bool /*checked*/) {
    (form.MassModel().*handler)();
}

// A box that switches one of the mass model's curves.
template <bool pages::MassModelView::*curve> void massCurve(TForm1& form, bool checked) {
    form.MassModel().ChangeCurve(curve, checked);
}

constexpr std::array Bindings = {
    ControlBinding{"Button1", ControlEvent::Click,
                   [](TForm1& f, bool /*checked*/) { f.Button1Click(); }},
    ControlBinding{"Button2", ControlEvent::Click,
                   [](TForm1& f, bool /*checked*/) { f.Button2Click(); }},
    ControlBinding{"Button3", ControlEvent::Click,
                   [](TForm1& f, bool /*checked*/) { f.Button3Click(); }},
    ControlBinding{"ProtocolButton", ControlEvent::Click,
                   [](TForm1& f, bool /*checked*/) { f.ProtocolButtonClick(); }},
    ControlBinding{"RecordButton", ControlEvent::Click,
                   [](TForm1& f, bool /*checked*/) { f.RecordButtonClick(); }},
    ControlBinding{"ProtocolBackButton", ControlEvent::Click,
                   [](TForm1& f, bool /*checked*/) { f.ProtocolBackButtonClick(); }},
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
    ControlBinding{"NameEdit", ControlEvent::TextEdited,
                   onProtocolPage<&ProtocolPage::NameEditChange>},
    ControlBinding{"KeplerCheckBox", ControlEvent::Toggle, chartView<&pages::LogMode::Kepler>},
    ControlBinding{"SelfComputeCheckBox", ControlEvent::Toggle,
                   [](TForm1& f, bool checked) { f.Protocol().SelfComputeCheckBoxClick(checked); }},
    ControlBinding{"ExplainButton", ControlEvent::Click,
                   [](TForm1& f, bool /*checked*/) { f.ExplainButtonClick(); }},
    ControlBinding{"ExplainBackButton", ControlEvent::Click,
                   [](TForm1& f, bool /*checked*/) { f.ExplainBackButtonClick(); }},
    ControlBinding{"CheckButton", ControlEvent::Click,
                   onProtocolPage<&ProtocolPage::CheckButtonClick>},
    ControlBinding{"MassChartCheckBox", ControlEvent::Toggle, chartView<&pages::LogMode::MassView>},
    ControlBinding{"MassModelButton", ControlEvent::Click,
                   [](TForm1& f, bool /*checked*/) { f.MassModelButtonClick(); }},
    ControlBinding{"MassModelBackButton", ControlEvent::Click,
                   [](TForm1& f, bool /*checked*/) { f.MassModelBackButtonClick(); }},
    ControlBinding{"MassToLightTrackBar", ControlEvent::Change,
                   onMassModelPage<&MassModelPage::MassToLightTrackBarChange>},
    ControlBinding{"CoreRadiusTrackBar", ControlEvent::Change,
                   onMassModelPage<&MassModelPage::CoreRadiusTrackBarChange>},
    ControlBinding{"AsymptoticSpeedTrackBar", ControlEvent::Change,
                   onMassModelPage<&MassModelPage::AsymptoticSpeedTrackBarChange>},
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

constexpr std::array Keys = {
    // M records while the telescope is being pointed, with or without Shift.
    KeyBinding{"UpDown1", "m", KeyAction::Record},
    KeyBinding{"UpDown1", "M", KeyAction::Record},
    KeyBinding{"LogTable", "Delete", KeyAction::DeleteRow},
    // Ctrl+Z takes a deletion back on the log's page, as in every program.
    KeyBinding{"", "z", KeyAction::Undo, true},
    // Escape leaves the info page, the log's page, the explanation of the chart or the mass model
    // (both back to the log's page) wherever the focus is.
    KeyBinding{"", "Escape", KeyAction::LeavePage},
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

KeyAction KeyActionFor(std::string_view control, std::string_view key, KeyModifiers modifiers) {
    for (const KeyBinding& binding : Keys) {
        if (binding.Key != key || binding.Control != control)
            continue;
        // A shortcut of the form's own needs Ctrl (or the Command key) and nothing but Shift;
        // any other key is the browser's or the desktop's with Alt, Ctrl or Meta.
        const bool matches = binding.WithCtrl ? (modifiers.Ctrl || modifiers.Meta) && !modifiers.Alt
                                              : !BrowserOrDesktopKey(modifiers);
        if (matches)
            return binding.Action;
    }
    return KeyAction::None;
}

} // namespace input
