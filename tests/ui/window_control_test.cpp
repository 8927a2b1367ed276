// The door through which tests and tools reach a real widget: the widget of that form name, and
// never a null for a name that is wrong or a widget of another type.
#include "window_fixture.h"

#include "ui/qt/QtUpDown.h"

#include <QLineEdit>
#include <QPushButton>
#include <golden_readings.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

class WindowControl : public WindowTest {};

TEST_F(WindowControl, IsTheWidgetOfThatFormNameInThisWindow) {
    start();
    const QLineEdit& edit = form->Control<QLineEdit>("Edit1");
    EXPECT_EQ(edit.objectName(), QStringLiteral("Edit1"));
    EXPECT_EQ(edit.window(), form.get());
    EXPECT_EQ(edit.text().toStdString(), golden::At(18).Edit1) << "the readout the user sees";
    EXPECT_EQ(form->focusWidget(), &form->Control<QtUpDown>("UpDown1"));
}

struct WrongLookUp {
    const char* name;
    std::function<void(const MainWindow&)> lookUp;
    const char* message; // what the failure says, as a regular expression
};

void PrintTo(const WrongLookUp& c, std::ostream* os) {
    *os << c.name;
}

class WindowControlDeathTest : public WindowTest,
                               public testing::WithParamInterface<WrongLookUp> {};

TEST_P(WindowControlDeathTest, EndsTheProgramInsteadOfGivingANull) {
    // The child runs the program afresh, so no window or thread is shared with it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    start();
    EXPECT_DEATH(GetParam().lookUp(*form), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Form, WindowControlDeathTest,
    testing::Values(WrongLookUp{"missing_name",
                                [](const MainWindow& w) { (void)w.Control<QLineEdit>("Edit9"); },
                                "no QLineEdit named \"Edit9\""},
                    WrongLookUp{"another_type",
                                [](const MainWindow& w) { (void)w.Control<QPushButton>("Edit1"); },
                                "no QPushButton named \"Edit1\" \\(it is of another kind\\)"}),
    [](const testing::TestParamInfo<WrongLookUp>& info) { return std::string(info.param.name); });

} // namespace
