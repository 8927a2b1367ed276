// The form description and the form's one binding and input tables agree; keys on the real
// widgets reach the form with their modifiers.
#include "window_fixture.h"

#include "ui/form/FormControls.h"
#include "ui/form/InputRules.h"

#include <QFile>
#include <QTest>
#include <QWidget>
#include <QXmlStreamReader>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

// Every widget of the form description, by name, with its class.
std::map<std::string, std::string, std::less<>> DescribedWidgets() {
    // QStringLiteral builds its UTF-16 text at compile time, so FORM_DESCRIPTION has to be a
    // string literal, not a variable.
    QFile file(QStringLiteral(FORM_DESCRIPTION));
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
    // map. If the file can't be opened the map stays empty, and the caller's check for "Form1"
    // stops the test.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << FORM_DESCRIPTION;
    std::map<std::string, std::string, std::less<>> widgets;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        // Elements with other tags are passed over. Two widgets with the same name would share one
        // entry, the later class replacing the earlier one.
        if (xml.isStartElement() && xml.name() == QStringLiteral("widget"))
            widgets[xml.attributes().value("name").toString().toStdString()] =
                xml.attributes().value("class").toString().toStdString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return widgets;
}

TEST(FormDescription, AndTheBindingNameTheSameControlsOfTheSameKinds) {
    const auto widgets = DescribedWidgets();
    ASSERT_TRUE(widgets.contains("Form1"));
    std::set<std::string, std::less<>> used;
    TForm1Controls controls;
    // The generic lambda takes each slot by its own pointer type. Stripping the reference and the
    // pointer leaves the interface, and ControlKind of it is the class name the description must
    // give. The ASSERT leaves only the lambda, so the binding isn't told of a failure.
    BindFormControls(controls, [&](std::string_view name, auto*& slot) {
        using Interface = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
        const auto widget = widgets.find(name);
        ASSERT_NE(widget, widgets.end()) << name << " names no control of the form description";
        EXPECT_EQ(widget->second, ControlKind<Interface>) << name;
        used.emplace(name);
    });
    for (const input::ControlBinding& binding : input::ControlBindings()) {
        const auto widget = widgets.find(binding.Control);
        ASSERT_NE(widget, widgets.end()) << binding.Control << " names no control";
        // Each event belongs to one widget class. at() throws for an event without an entry here,
        // so a new kind of event needs a line in this map.
        const std::map<input::ControlEvent, std::string_view> kindOf{
            {input::ControlEvent::Click, "QPushButton"},
            {input::ControlEvent::Toggle, "QCheckBox"},
            {input::ControlEvent::TextEdited, "QLineEdit"},
            {input::ControlEvent::Change, "QSlider"}};
        EXPECT_EQ(widget->second, kindOf.at(binding.Event)) << binding.Control;
        used.emplace(binding.Control);
    }
    // A key binding may have an empty control name. Names found here don't go into `used`, so a
    // key alone doesn't count as binding a control.
    for (const input::KeyBinding& key : input::KeyBindings())
        EXPECT_TRUE(key.Control.empty() || widgets.contains(key.Control)) << key.Control;
    // Whatever a user can press, tick or read a value from is something the form uses.
    for (const auto& [name, kind] : widgets)
        if (kind == "QPushButton" || kind == "QCheckBox" || kind == "QLineEdit" ||
            kind == "QtUpDown" || kind == "QTreeWidget" || kind == "QTextBrowser" ||
            kind == "QSlider")
            EXPECT_TRUE(used.contains(name)) << name << " (" << kind << ") is bound nowhere";
}

using InputBindings = WindowTest;

// From position 18, Shift+Right leads to 19, Ctrl+Right and Alt+Left leave it there, and plain
// Left leads back to 18.
TEST_F(InputBindings, ArrowKeysStepWithShiftButNotWithCtrlOrAlt) {
    start();
    QWidget* upDown = form->findChild<QWidget*>(QStringLiteral("UpDown1"));
    ASSERT_NE(upDown, nullptr);
    QTest::keyClick(upDown, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(form->Form().State().Position, 19);
    QTest::keyClick(upDown, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(upDown, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(form->Form().State().Position, 19);
    QTest::keyClick(upDown, Qt::Key_Left);
    EXPECT_EQ(form->Form().State().Position, 18);
}

} // namespace
