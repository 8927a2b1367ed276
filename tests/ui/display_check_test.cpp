// Which environments count as having no display: only one without a display of either kind and
// without a platform chosen for Qt.
#include "ui/qt/DisplayCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct Environment {
    const char* name;
    // A name left out of the map is unset; a name with an empty string is set but empty. The cases
    // cover both.
    std::map<std::string, std::string> variables;
    bool noDisplay;
};

void PrintTo(const Environment& e, std::ostream* os) {
    *os << e.name;
}

class DisplayCheck : public testing::TestWithParam<Environment> {};

TEST_P(DisplayCheck, SaysSoOnlyWithoutAnyDisplay) {
    const auto& variables = GetParam().variables;
    // The lookup stands in for the process's environment, so the machine running the test has no
    // influence. Like getenv it gives null for an unset name, and its pointers stay valid because
    // the map belongs to the test's parameter.
    const auto message = NoDisplayMessage([&variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(message.has_value(), GetParam().noDisplay);
    if (message) {
        // The text is checked only where there is one, so the cases with a display or a chosen
        // platform end at the comparison above.
        EXPECT_EQ(message->find('\n'), std::string::npos) << "one line";
        EXPECT_NE(message->find("xvfb-run -s \"-screen 0 1280x1024x24\" ./build.sh run"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DisplayCheck,
    testing::Values(Environment{"Empty", {}, true},
                    Environment{"EmptyValues", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, true},
                    Environment{"X11", {{"DISPLAY", ":0"}}, false},
                    Environment{"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, false},
                    Environment{"PlatformChosen", {{"QT_QPA_PLATFORM", "offscreen"}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
