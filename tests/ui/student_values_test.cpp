// The students' own velocities in the real desktop table: typed through real key events,
// refused with a message at the cell, read by a screen reader as an editable text with a name,
// drawn with their own marker, and "Prüfen" and "Masse M(r) zeigen" as real controls.
#include "window_fixture.h"

#include "model/observed_quantities.h"
#include "ui/form/drawing/RotationChart.h"
#include "ui/form/pages/LogTableText.h"
#include "ui/qt/QtPaintBox.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

class StudentValuesWindow : public WindowTest {
protected:
    // Rows 42 and 16, the two edges of the visible disc, on the page in "v selbst berechnen".
    void SetUp() override {
        WindowTest::SetUp();
        start();
        for (const int position : {42, 16})
            form->Form().Protocol().Record(position);
        click("ProtocolButton");
        click("SelfComputeCheckBox");
        ASSERT_TRUE(form->Control<QCheckBox>("SelfComputeCheckBox").isChecked());
        table()->setFocus();
        ASSERT_EQ(table()->currentItem(), table()->topLevelItem(0)) << "the first row, 42";
    }

    // Typing on the table: the first key opens the cell, the rest go into it.
    void type(const QString& text) const {
        QTest::keyClicks(table(), text.left(1));
        ASSERT_NE(editor(), nullptr);
        QTest::keyClicks(editor(), text.mid(1));
    }

    // Return in the open cell; Qt's delegate commits from the event loop's next turn.
    static void confirm(QLineEdit* field) {
        ASSERT_NE(field, nullptr);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    [[nodiscard]] QTreeWidget* table() const { return &form->Control<QTreeWidget>("LogTable"); }
    [[nodiscard]] int columnTitled(const QString& title) const {
        for (int c = 0; c < table()->columnCount(); ++c)
            if (table()->headerItem()->text(c) == title)
                return c;
        return -1;
    }
    [[nodiscard]] int studentColumn() const {
        return columnTitled(QString::fromUtf8(StudentVelocityTitle));
    }
    // The open cell's field: the one that shows (closed ones go later).
    [[nodiscard]] QLineEdit* editor() const {
        for (QLineEdit* field : table()->findChildren<QLineEdit*>())
            if (field->isVisible())
                return field;
        return nullptr;
    }
    [[nodiscard]] const model::LogRow& row(int index) const {
        return form->Form().Protocol().Log().Rows().at(static_cast<std::size_t>(index));
    }
};

TEST_F(StudentValuesWindow, AreTypedIntoTheCellWithTheKeyboard) {
    ASSERT_GE(studentColumn(), 0);
    QTest::keyClick(table(), Qt::Key_Minus);
    QLineEdit* field = editor();
    ASSERT_NE(field, nullptr) << "typing opens the cell";
    QTest::keyClicks(field, "156,5");
    confirm(field);
    EXPECT_EQ(row(0).StudentVelocityKms, -156.5);
    EXPECT_EQ(table()->topLevelItem(0)->text(studentColumn()), "-156.5");
    EXPECT_EQ(table()->currentItem(), table()->topLevelItem(0));

    QTest::keyClick(table(), Qt::Key_Down);
    QTest::keyClick(table(), Qt::Key_F2);
    ASSERT_NE(editor(), nullptr) << "F2 opens the cell";
    QTest::keyClicks(editor(), "157.25");
    confirm(editor());
    EXPECT_EQ(row(1).StudentVelocityKms, 157.25);

    QTest::keyClick(table(), Qt::Key_Return);
    ASSERT_NE(editor(), nullptr) << "Return opens the cell too";
    QTest::keyClicks(editor(), "x");
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_EQ(row(1).StudentVelocityKms, 157.25) << "Escape drops the typing";
    EXPECT_TRUE(form->Control<QFrame>("ProtocolPanel").isVisible()) << "and leaves the page open";
}

TEST_F(StudentValuesWindow, ARefusedTextIsToldAtTheCellAndNotStored) {
    type("612");
    confirm(editor());
    EXPECT_FALSE(row(0).StudentVelocityKms);
    auto* message = table()->findChild<QLabel*>(QStringLiteral("LogTableCellError"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().contains("zwischen -500 und 500 km/s"))
        << message->text().toStdString();
    // At the cell: under it, within the table.
    const QRect cell = table()->visualItemRect(table()->topLevelItem(0));
    EXPECT_NEAR(message->y(), table()->viewport()->y() + cell.bottom() + 1, 2);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(message)->text(QAccessible::Name),
              message->text());

    QTest::keyClick(table(), Qt::Key_F2);
    QTest::keyClicks(editor(), "150");
    confirm(editor());
    EXPECT_EQ(row(0).StudentVelocityKms, 150);
    EXPECT_FALSE(message->isVisible()) << "an accepted value takes it away";
}

TEST_F(StudentValuesWindow, TheOpenCellIsAnEditableTextWithAName) {
    QTest::keyClick(table(), Qt::Key_F2);
    QLineEdit* field = editor();
    ASSERT_NE(field, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Eigene Geschwindigkeit in km/s, Position 42");
    EXPECT_TRUE(accessible->state().editable);
}

TEST_F(StudentValuesWindow, ADoubleClickOpensTheCell) {
    const QRect rowRect = table()->visualItemRect(table()->topLevelItem(1));
    const int x = table()->header()->sectionViewportPosition(studentColumn()) + 10;
    const QPoint at(x, rowRect.center().y());
    // As a window system delivers it: press, release, then the second press as a double click.
    // (QTest's own double click leaves out the first release.)
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
    QMouseEvent second(QEvent::MouseButtonDblClick, at, table()->viewport()->mapToGlobal(at),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(table()->viewport(), &second);
    QTest::mouseRelease(table()->viewport(), Qt::LeftButton, {}, at);
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), "160");
    confirm(editor());
    EXPECT_EQ(row(1).StudentVelocityKms, 160);
}

TEST_F(StudentValuesWindow, TheirValueHasItsOwnMarkerOnTheChart) {
    type("120");
    confirm(editor());
    const QtPaintBox& chartBox = form->Control<QtPaintBox>("ChartPaintBox");
    const QImage chartShown = chartBox.Overlay();
    const chart::ChartFrame frame(chartBox.width(), chartBox.height());
    const double r =
        std::fabs(model::ComputeObservedQuantities(model::StartGalaxy(), 42).RingDistanceKpc);
    const QColor student(chart::StudentColour.r, chart::StudentColour.g, chart::StudentColour.b);
    EXPECT_EQ(chartShown.pixelColor(static_cast<int>(std::floor(frame.X(r))),
                                    static_cast<int>(std::floor(frame.Y(120)))),
              student);
    EXPECT_NE(chartShown.pixelColor(static_cast<int>(std::floor(frame.X(r))),
                                    static_cast<int>(std::floor(frame.Y(157)))),
              QColor(chart::RightSideColour.r, chart::RightSideColour.g, chart::RightSideColour.b))
        << "the program's hidden value is not drawn";
}

TEST_F(StudentValuesWindow, PruefenIsAButtonOnlyInTheModeAndShowsVerdictsNotAnswers) {
    EXPECT_TRUE(form->Control<QPushButton>("CheckButton").isEnabled());
    type("-157");
    confirm(editor());
    click("CheckButton");
    const int verdict = columnTitled(QString::fromUtf8(CheckTitle));
    ASSERT_GE(verdict, 0);
    EXPECT_EQ(table()->topLevelItem(0)->text(verdict), "richtig");
    EXPECT_EQ(table()->topLevelItem(0)->text(4), "?") << "a verdict, never the answer";
    click("SelfComputeCheckBox");
    EXPECT_FALSE(form->Control<QPushButton>("CheckButton").isEnabled());
    EXPECT_GE(columnTitled(QString::fromUtf8(CheckTitle)), 0) << "the record stays";
}

// "Prüfen" adds the widest texts: a verdict of the wrong sign, and the outermost positions
// with the largest radii and masses. Every column still shows whole, with no scrolling sideways.
TEST_F(StudentValuesWindow, EveryColumnIsInViewWithTheWidestVerdict) {
    for (const int position : {1, 57})
        form->Form().Protocol().Record(position);
    ASSERT_EQ(table()->topLevelItemCount(), 4);
    const auto enter = [this](int index, const QString& text) {
        table()->setFocus();
        table()->setCurrentItem(table()->topLevelItem(index), studentColumn());
        type(text);
        confirm(editor());
    };
    // The outermost rows: one of the wrong sign, one far off.
    enter(0, QString::number(-row(0).Quantities.VelocityKms));
    enter(3, QStringLiteral("100"));
    click("CheckButton");
    const int verdict = columnTitled(QString::fromUtf8(CheckTitle));
    ASSERT_GE(verdict, 0);
    ASSERT_EQ(table()->topLevelItem(0)->text(verdict), "Vorzeichen falsch");

    const QHeaderView* header = table()->header();
    // Public on the item view, protected on the tree.
    const QAbstractItemView& view = *table();
    int total = 0;
    for (int c = 0; c < header->count(); ++c) {
        const int needed = std::max(view.sizeHintForColumn(c), header->sectionSizeHint(c));
        EXPECT_GE(header->sectionSize(c), needed) << "column " << c << " is cut";
        total += header->sectionSize(c);
    }
    EXPECT_LE(total, table()->viewport()->width());
    QCoreApplication::processEvents();
    EXPECT_FALSE(table()->horizontalScrollBar()->isVisible())
        << "nothing to scroll to: " << total << " " << table()->viewport()->width() << " "
        << table()->horizontalScrollBar()->maximum();
}

} // namespace
