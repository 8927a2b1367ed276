// Every control of the form's input table, clicked on the real desktop widget, reaches its
// handler; keys on the real widgets follow the table's rules.
#include "window_fixture.h"

#include "ui/form/InputRules.h"

#include <QAbstractButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using InputBindings = WindowTest;

TEST_F(InputBindings, EveryTableEntryIsBoundToItsWidget) {
    start();
    std::vector<std::string> handled;
    form->Form().ControlEventHandled = [&handled](std::string_view control) {
        handled.emplace_back(control);
    };
    // Some handlers tell or ask something in a modal dialog: close each as it comes.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(10);
    // "Ende" closes the window, so it comes last.
    std::vector<input::ControlBinding> ordered(input::ControlBindings().begin(),
                                               input::ControlBindings().end());
    std::stable_partition(ordered.begin(), ordered.end(),
                          [](const input::ControlBinding& b) { return b.Control != "Button2"; });
    std::vector<std::string> expected;
    for (const input::ControlBinding& binding : ordered) {
        const QString name = QString::fromUtf8(binding.Control.data(),
                                               static_cast<qsizetype>(binding.Control.size()));
        auto* control = form->findChild<QAbstractButton*>(name);
        ASSERT_NE(control, nullptr) << binding.Control;
        control->click();
        QApplication::processEvents();
        expected.emplace_back(binding.Control);
        EXPECT_EQ(handled, expected) << binding.Control;
    }
}

TEST_F(InputBindings, ArrowKeysStepWithShiftButNotWithCtrlOrAlt) {
    start();
    QWidget* upDown = form->findChild<QWidget*>(QStringLiteral("UpDown1"));
    ASSERT_NE(upDown, nullptr);
    QTest::keyClick(upDown, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(form->Form().CurrentPosition, 19);
    QTest::keyClick(upDown, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(upDown, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(form->Form().CurrentPosition, 19);
    QTest::keyClick(upDown, Qt::Key_Left);
    EXPECT_EQ(form->Form().CurrentPosition, 18);
}

} // namespace
