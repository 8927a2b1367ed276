// The one table of input rules: which keys step, record, delete, edit a cell and leave a page,
// with which modifiers, and that every control it names runs its handler.
#include "form_fixture.h"

#include "ui/form/InputRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

struct ArrowCase {
    const char* key;
    input::KeyModifiers modifiers;
    std::optional<vcl::TUDBtnType> step;
};

// googletest finds PrintTo through the namespace of the parameter type, so it must stay in this
// one with ArrowCase. A failing case then reads ArrowRight+Ctrl instead of a dump of bytes.
void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << c.key << (c.modifiers.Alt ? "+Alt" : "") << (c.modifiers.Ctrl ? "+Ctrl" : "")
        << (c.modifiers.Meta ? "+Meta" : "") << (c.modifiers.Shift ? "+Shift" : "");
}

class ArrowKeys : public testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowKeys, StepOnlyWithoutAltCtrlAndMeta) {
    const ArrowCase& c = GetParam();
    EXPECT_EQ(input::ArrowKeyStep(c.key, c.modifiers), c.step);
}

// The flags are positional: Alt, Ctrl, Meta, Shift. The bare braces further down, such as {false,
// true, false, false} for Ctrl, rely on the same order, so reordering the members of KeyModifiers
// would change their meaning without an error.
constexpr input::KeyModifiers None{};
constexpr input::KeyModifiers Shift{false, false, false, true};
constexpr input::KeyModifiers Alt{true, false, false, false};
constexpr input::KeyModifiers Ctrl{false, true, false, false};
constexpr input::KeyModifiers Meta{false, false, true, false};

INSTANTIATE_TEST_SUITE_P(
    Keys, ArrowKeys,
    testing::Values(
        ArrowCase{"ArrowRight", None, vcl::btNext}, ArrowCase{"ArrowUp", None, vcl::btNext},
        ArrowCase{"ArrowLeft", None, vcl::btPrev}, ArrowCase{"ArrowDown", None, vcl::btPrev},
        ArrowCase{"ArrowRight", Shift, vcl::btNext}, // Shift makes no difference
        ArrowCase{"ArrowLeft", Shift, vcl::btPrev},
        ArrowCase{"ArrowLeft", Alt, std::nullopt}, // the browser's "back"
        ArrowCase{"ArrowRight", Ctrl, std::nullopt}, ArrowCase{"ArrowRight", Meta, std::nullopt},
        ArrowCase{"m", None, std::nullopt}, ArrowCase{"Home", None, std::nullopt}));

// An empty control name stands for the window's own listener. The same key can mean something on
// one control and nothing on another.
struct KeyCase {
    const char* control;
    const char* key;
    input::KeyModifiers modifiers;
    input::KeyAction action;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << (*c.control != 0 ? c.control : "window") << " " << c.key;
}

class OtherKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(OtherKeys, DoWhatTheTableSaysOnTheirControlOnly) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(input::KeyActionFor(c.control, c.key, c.modifiers), c.action);
}

// Both m and M must record, because with Shift held the key arrives as the capital letter. Undo
// takes either Ctrl or Meta and belongs to the window, while Alt or no modifier leaves z alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, OtherKeys,
    testing::Values(KeyCase{"UpDown1", "m", None, input::KeyAction::Record},
                    KeyCase{"UpDown1", "M", Shift, input::KeyAction::Record},
                    KeyCase{"UpDown1", "m", Ctrl, input::KeyAction::None},
                    KeyCase{"Edit1", "m", None, input::KeyAction::None},
                    KeyCase{"LogTable", "Delete", None, input::KeyAction::DeleteRow},
                    KeyCase{"LogTable", "Delete", Shift, input::KeyAction::DeleteRow},
                    KeyCase{"UpDown1", "Delete", None, input::KeyAction::None},
                    KeyCase{"", "Escape", None, input::KeyAction::LeavePage},
                    KeyCase{"", "z", Ctrl, input::KeyAction::Undo},
                    KeyCase{"", "z", Meta, input::KeyAction::Undo}, // the Command key
                    KeyCase{"", "z", None, input::KeyAction::None},
                    KeyCase{"", "z", Alt, input::KeyAction::None},
                    // Only the window's own listener leaves a page, so a key is never taken twice.
                    KeyCase{"LogTable", "Escape", None, input::KeyAction::None}));

struct CellKeyCase {
    const char* key;
    input::KeyModifiers modifiers;
    input::CellEditStart start;
};

// The quotes make the empty key and the space visible in a failure message.
void PrintTo(const CellKeyCase& c, std::ostream* os) {
    *os << '"' << c.key << '"' << (c.modifiers.Ctrl ? "+Ctrl" : "")
        << (c.modifiers.Alt ? "+Alt" : "");
}

class CellKeys : public testing::TestWithParam<CellKeyCase> {};

TEST_P(CellKeys, StartEditingLikeASpreadsheet) {
    EXPECT_EQ(input::CellEditKey(GetParam().key, GetParam().modifiers), GetParam().start);
}

// The number of bytes cannot decide what a typed character is: ä takes two bytes in UTF-8 and
// starts editing with the typed text, F2 also has two and keeps the old text, and Delete has six
// and starts nothing. The space, the tab and 0x7f are single bytes that start nothing either.
INSTANTIATE_TEST_SUITE_P(Keys, CellKeys,
                         testing::Values(CellKeyCase{"F2", None, input::CellEditStart::KeepText},
                                         CellKeyCase{"Enter", None, input::CellEditStart::KeepText},
                                         CellKeyCase{"1", None, input::CellEditStart::TypedText},
                                         CellKeyCase{"-", Shift, input::CellEditStart::TypedText},
                                         CellKeyCase{"\xc3\xa4", None,
                                                     input::CellEditStart::TypedText}, // ä
                                         CellKeyCase{"1", Ctrl, input::CellEditStart::None},
                                         CellKeyCase{"F2", Alt, input::CellEditStart::None},
                                         CellKeyCase{" ", None, input::CellEditStart::None},
                                         CellKeyCase{"\t", None, input::CellEditStart::None},
                                         CellKeyCase{"\x7f", None, input::CellEditStart::None},
                                         CellKeyCase{"Delete", None, input::CellEditStart::None},
                                         CellKeyCase{"", None, input::CellEditStart::None}));

TEST(ControlBindings, NameEachControlOnceWithAHandler) {
    std::set<std::string> names;
    for (const input::ControlBinding& binding : input::ControlBindings()) {
        // insert reports false for a name already in the set. Names must be unique because the
        // lookup in the Binding test takes the first match, so a second entry for a control would
        // go untested.
        EXPECT_TRUE(names.insert(std::string(binding.Control)).second) << binding.Control;
        EXPECT_NE(binding.Handler, nullptr) << binding.Control;
    }
    // The loop above would pass on an empty table, so a few known names are asked for as well.
    EXPECT_TRUE(names.contains("Button1") && names.contains("SelfComputeCheckBox"));
    EXPECT_TRUE(names.contains("CheckButton") && names.contains("MassChartCheckBox"));
}

// Each control of the table, from the state it is used in, to what its handler leaves.
class Binding;
// The functions take the fixture as an argument because the cases are listed before any Binding
// object exists. The test calls arrange to reach the state in which the control is used, sends the
// event with value, and lets done judge the outcome.
struct BindingCase {
    const char* control;
    std::function<void(Binding&)> arrange;
    std::function<bool(Binding&)> done;
    // What the event carries: a box is ticked by the user's toggle.
    input::EventValue value = true;
};

void PrintTo(const BindingCase& c, std::ostream* os) {
    *os << c.control;
}

// FormTest is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base. FormTest's SetUp has shown the form before
// arrange runs.
class Binding : public FormTest, public testing::WithParamInterface<BindingCase> {
public:
    static std::vector<BindingCase> Cases();

protected:
    [[nodiscard]] bool on(pages::Page page) const { return form->State().OpenPage == page; }
    // Records a row before opening the page, so that deleting, copying, saving and printing have
    // something to act on.
    void openLog() {
        record(18);
        form->ProtocolButtonClick();
    }
    void openModel() {
        openLog();
        form->MassModelButtonClick();
    }
    [[nodiscard]] const pages::MassModelView& model() const { return form->State().MassModel; }
    // Builds the case for one curve's box. Here arrange sends a toggle with false and the test
    // then sends the default value, true, so the member that curve points to goes from off to on.
    // Without the switch-off, a curve shown from the start would pass even if its handler did
    // nothing.
    static BindingCase curveCase(const char* box, bool pages::MassModelView::*curve) {
        return {box,
                [box](Binding& t) {
                    t.openModel();
                    t.form->FormControlEvent(box, input::ControlEvent::Toggle, false);
                },
                [curve](Binding& t) { return t.model().*curve; }};
    }
};

// A case is worth most when done is still false after arrange, so that only the handler can make
// it true. The sliders' handlers turn steps into values: step 0 gives a mass-to-light of 0.1 and a
// core radius of 0.5, while step 250 gives a speed of 250.
std::vector<BindingCase> Binding::Cases() {
    const auto nothing = [](Binding&) {};
    const auto openLog = [](Binding& t) { t.openLog(); };
    const auto openModel = [](Binding& t) { t.openModel(); };
    return {
        {"Button1", nothing, [](Binding& t) { return t.on(pages::Page::Info); }},
        {"Button3", [](Binding& t) { t.form->Button1Click(); },
         [](Binding& t) { return t.on(pages::Page::Measurement); }},
        {"Button2", [](Binding& t) { t.window.form = t.form.get(); },
         [](Binding& t) { return t.window.closed; }},
        {"ProtocolButton", nothing, [](Binding& t) { return t.on(pages::Page::Log); }},
        {"RecordButton", nothing, [](Binding& t) { return t.page().Log().Size() == 1; }},
        {"ProtocolBackButton", openLog, [](Binding& t) { return t.on(pages::Page::Measurement); }},
        {"DeleteRowButton", openLog, [](Binding& t) { return t.page().Log().Empty(); }},
        {"DeleteAllButton",
         [](Binding& t) {
             // The answer is queued before the event, because the button asks while its handler
             // runs; answer 0 lets the deletion go ahead.
             t.openLog();
             t.dialogs.answers = {0};
         },
         [](Binding& t) { return t.page().Log().Empty(); }},
        {"CopyButton", openLog, [](Binding& t) { return !t.clipboard.text.empty(); }},
        {"SaveCsvButton", openLog, [](Binding& t) { return t.writer.files.size() == 1; }},
        {"SaveChartButton", openLog,
         [](Binding& t) {
             // The size is tested first, so begin() is not dereferenced on an empty map. The plain
             // letters PNG come from the fake encoder; a real PNG file has another byte before
             // them.
             return t.writer.files.size() == 1 && t.writer.files.begin()->second.starts_with("PNG");
         }},
        // With no row to lose, nothing is asked before the file is chosen.
        {"OpenButton", [](Binding& t) { t.form->ProtocolButtonClick(); },
         [](Binding& t) { return t.dialogs.openRequests.size() == 1; }},
        {"PrintButton",
         [](Binding& t) {
             t.openLog();
             t.dialogs.answers = {ProtocolPage::PrintLogSheet};
         },
         [](Binding& t) { return t.printer.printed.size() == 1; }},
        {"UndoButton",
         [](Binding& t) {
             // Removes the one recorded row, so the size of 1 expected afterwards can come only
             // from the undo.
             t.openLog();
             t.page().DeleteRowButtonClick();
         },
         [](Binding& t) { return t.page().Log().Size() == 1; }},
        {"KeplerCheckBox", nothing, [](Binding& t) { return t.form->State().Mode.Kepler; }},
        {"SelfComputeCheckBox", nothing,
         [](Binding& t) { return t.form->State().Mode.VelocityHidden && t.edit3.Text() == "?"; }},
        {"MassChartCheckBox", nothing, [](Binding& t) { return t.form->State().Mode.MassView; }},
        {"CheckButton",
         [](Binding& t) {
             // Row 0 is the row that openLog recorded. A value is entered there in self-compute
             // mode, so that the button has something to check.
             t.openLog();
             t.page().SelfComputeCheckBoxClick(true);
             t.logTable.Enter(0, "100");
         },
         [](Binding& t) { return !t.page().Log().Checks().empty(); }},
        {"ExplainButton", openLog, [](Binding& t) { return t.on(pages::Page::Explanation); }},
        {"NameEdit", openLog, [](Binding& t) { return t.page().Log().StudentName() == "Anna"; },
         std::string("Anna")},
        {"ExplainBackButton",
         [](Binding& t) {
             t.openLog();
             t.form->ExplainButtonClick();
         },
         [](Binding& t) { return t.on(pages::Page::Log); }},
        {"MassModelButton", openLog, [](Binding& t) { return t.on(pages::Page::MassModel); }},
        {"MassModelBackButton", openModel, [](Binding& t) { return t.on(pages::Page::Log); }},
        // A slider's change carries the step the user left it at.
        {"MassToLightTrackBar", openModel,
         [](Binding& t) { return t.model().Parameters.MassToLight == 0.1; }, 0},
        {"CoreRadiusTrackBar", openModel,
         [](Binding& t) { return t.model().Parameters.CoreRadiusKpc == 0.5; }, 0},
        {"AsymptoticSpeedTrackBar", openModel,
         [](Binding& t) { return t.model().Parameters.AsymptoticSpeedKms == 250; }, 250},
        {"BestFitButton", openModel,
         [](Binding& t) { return t.model().Parameters.AsymptoticSpeedKms > 100; }},
        {"VisibleOnlyButton",
         [](Binding& t) {
             // Puts the speed at 120 first, so that the 0 expected afterwards is the button's
             // work.
             t.openModel();
             t.asymptoticSpeedTrackBar.MoveTo(120);
         },
         [](Binding& t) { return t.model().Parameters.AsymptoticSpeedKms == 0; }},
        {"MassSaveChartButton", openModel,
         [](Binding& t) {
             return t.writer.files.size() == 1 && t.writer.files.begin()->second.starts_with("PNG");
         }},
        // Each curve's box, switched off first, so the user's tick shows.
        curveCase("PublishedCurveCheckBox", &pages::MassModelView::Published),
        curveCase("OwnCurveCheckBox", &pages::MassModelView::Own),
        curveCase("GasCurveCheckBox", &pages::MassModelView::Gas),
        curveCase("StarsCurveCheckBox", &pages::MassModelView::Stars),
        curveCase("VisibleCurveCheckBox", &pages::MassModelView::Visible),
        curveCase("HaloCurveCheckBox", &pages::MassModelView::Halo),
        curveCase("SumCurveCheckBox", &pages::MassModelView::Sum),
    };
}

TEST_P(Binding, RunsItsHandlerThroughTheForm) {
    const BindingCase& c = GetParam();
    c.arrange(*this);
    const auto bindings = input::ControlBindings();
    const auto binding = std::find_if(bindings.begin(), bindings.end(),
                                      [&c](const auto& b) { return b.Control == c.control; });
    // Has to be an ASSERT, because the next line dereferences the iterator. It also catches a case
    // whose control is no longer in the table.
    ASSERT_NE(binding, bindings.end()) << "the table names it";
    // The kind of event is taken from the table, its value from the case. The return value alone
    // would not show which handler ran, so done looks at what it left behind.
    EXPECT_TRUE(form->FormControlEvent(binding->Control, binding->Event, c.value));
    EXPECT_TRUE(c.done(*this)) << "its handler ran";
    // The wrong kind of event runs nothing.
    const auto other = binding->Event == input::ControlEvent::Click ? input::ControlEvent::Toggle
                                                                    : input::ControlEvent::Click;
    EXPECT_FALSE(form->FormControlEvent(binding->Control, other));
}

// The control's name becomes the last part of the test name. googletest accepts only letters,
// digits and underscores there, and no name twice, so a control can have just one case.
INSTANTIATE_TEST_SUITE_P(Table, Binding, testing::ValuesIn(Binding::Cases()),
                         [](const auto& info) { return std::string(info.param.control); });

// Together with the ASSERT in the test above, this makes both lists name the same controls: that
// one rejects a case without a binding, this one a binding without a case. Whoever adds a binding
// must add a case too.
TEST(ControlBindings, EachHasACaseAboveAndNoOtherControlRunsAnything) {
    std::set<std::string> cased;
    for (const BindingCase& c : Binding::Cases())
        cased.insert(c.control);
    for (const input::ControlBinding& binding : input::ControlBindings())
        EXPECT_TRUE(cased.contains(std::string(binding.Control))) << binding.Control;
}

using FormInput = FormTest;

TEST_F(FormInput, AControlTheTableDoesNotNameRunsNothing) {
    EXPECT_FALSE(form->FormControlEvent("Edit1", input::ControlEvent::Click));
    EXPECT_EQ(form->State().OpenPage, pages::Page::Measurement);
}

// The steps build on each other: SetUp leaves position 18, Shift+Right makes it 19, Ctrl+Right is
// refused and leaves 19, and M records one row there. A false result tells the caller that the
// form did not take the key.
TEST_F(FormInput, KeysOnTheTelescopeControlStepAndRecord) {
    EXPECT_TRUE(form->FormKeyDown("UpDown1", "ArrowRight", {false, false, false, true}));
    EXPECT_EQ(form->State().Position, 19) << "Shift+Right steps";
    EXPECT_FALSE(form->FormKeyDown("UpDown1", "ArrowRight", {false, true, false, false}));
    EXPECT_EQ(form->State().Position, 19) << "Ctrl+Right is not ours";
    EXPECT_TRUE(form->FormKeyDown("UpDown1", "M", {false, false, false, true}));
    EXPECT_EQ(form->Protocol().Log().Size(), 1U);
    EXPECT_FALSE(form->FormKeyDown("UpDown1", "x", {}));
}

} // namespace
