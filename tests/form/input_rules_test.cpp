// The one table of input rules: which keys step, record, delete and leave a page, with which
// modifiers, and that every control it names reaches a handler of the form.
#include "form_fixture.h"

#include "ui/form/InputRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>

namespace {

struct ArrowCase {
    const char* key;
    input::KeyModifiers modifiers;
    std::optional<vcl::TUDBtnType> step;
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << c.key << (c.modifiers.Alt ? "+Alt" : "") << (c.modifiers.Ctrl ? "+Ctrl" : "")
        << (c.modifiers.Meta ? "+Meta" : "") << (c.modifiers.Shift ? "+Shift" : "");
}

class ArrowKeys : public testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowKeys, StepOnlyWithoutAltCtrlAndMeta) {
    const ArrowCase& c = GetParam();
    EXPECT_EQ(input::ArrowKeyStep(c.key, c.modifiers), c.step);
}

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
                    // Only the window's own listener leaves a page, so a key is never taken twice.
                    KeyCase{"LogTable", "Escape", None, input::KeyAction::None}));

TEST(ControlBindings, NameEachControlOnceWithAHandler) {
    std::set<std::string> names;
    for (const input::ControlBinding& binding : input::ControlBindings()) {
        EXPECT_TRUE(names.insert(std::string(binding.Control)).second) << binding.Control;
        EXPECT_NE(binding.Handler, nullptr) << binding.Control;
    }
    EXPECT_TRUE(names.contains("Button1") && names.contains("SelfComputeCheckBox"));
    EXPECT_TRUE(names.contains("CheckButton") && names.contains("MassChartCheckBox"));
}

using FormInput = FormTest;

TEST_F(FormInput, EveryBindingRunsItsHandlerThroughTheForm) {
    std::vector<std::string> handled;
    form->ControlEventHandled = [&handled](std::string_view control) {
        handled.emplace_back(control);
    };
    for (const input::ControlBinding& binding : input::ControlBindings()) {
        EXPECT_TRUE(form->FormControlEvent(binding.Control, binding.Event)) << binding.Control;
    }
    ASSERT_EQ(handled.size(), input::ControlBindings().size());
    // The wrong kind of event, or a control the table does not name, runs nothing.
    EXPECT_FALSE(form->FormControlEvent("Button1", input::ControlEvent::Toggle));
    EXPECT_FALSE(form->FormControlEvent("Edit1", input::ControlEvent::Click));
    EXPECT_EQ(handled.size(), input::ControlBindings().size());
}

TEST_F(FormInput, KeysOnTheTelescopeControlStepAndRecord) {
    EXPECT_TRUE(form->FormKeyDown("UpDown1", "ArrowRight", {false, false, false, true}));
    EXPECT_EQ(form->CurrentPosition, 19) << "Shift+Right steps";
    EXPECT_FALSE(form->FormKeyDown("UpDown1", "ArrowRight", {false, true, false, false}));
    EXPECT_EQ(form->CurrentPosition, 19) << "Ctrl+Right is not ours";
    EXPECT_TRUE(form->FormKeyDown("UpDown1", "M", {false, false, false, true}));
    EXPECT_EQ(form->Protocol()->Log().Size(), 1U);
    EXPECT_FALSE(form->FormKeyDown("UpDown1", "x", {}));
}

} // namespace
