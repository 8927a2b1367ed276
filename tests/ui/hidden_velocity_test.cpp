// "v selbst berechnen" hides the velocity on screen at once: what the window system was given to
// show of the log's table after the tick, not only the items' texts, holds no velocity any more.
#include "window_fixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

namespace {

class HiddenVelocity : public WindowTest {
protected:
    // The table as it is on screen now: the pixels painted into the window so far, without
    // painting anything anew (a grab of the widget would paint all of it).
    [[nodiscard]] QImage tableOnScreen() const {
        const QTreeWidget& table = form->Control<QTreeWidget>("LogTable");
        const QRect area(table.mapTo(form.get(), QPoint(0, 0)), table.size());
        return form->screen()
            ->grabWindow(form->winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The table as it paints itself when all of it is painted.
    [[nodiscard]] QImage tableRepainted() const {
        return form->Control<QTreeWidget>("LogTable")
            .grab()
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Lets every pending paint reach the screen.
    static void settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QTest::qWait(20);
        }
    }
};

TEST_F(HiddenVelocity, TheFirstTickHidesEveryRowsVelocityOnScreenAtOnce) {
    start();
    for (int step = 0; step < 8; ++step) {
        form->Form().RecordButtonClick();
        clickNext();
    }
    click("ProtocolButton");
    settle();
    const QImage before = tableOnScreen();
    ASSERT_EQ(before, tableRepainted()) << "the screen shows the table as it paints itself";

    click("SelfComputeCheckBox");
    settle();
    const QTreeWidget* table = &form->Control<QTreeWidget>("LogTable");
    for (int row = 0; row < table->topLevelItemCount(); ++row)
        ASSERT_EQ(table->topLevelItem(row)->text(4), "?");
    const QImage after = tableOnScreen();
    EXPECT_EQ(after, tableRepainted()) << "rows still show their velocity on screen";
    // Every row's velocity cell looks different now.
    const QPoint viewport = table->viewport()->mapTo(table, QPoint(0, 0));
    for (int row = 0; row < table->topLevelItemCount(); ++row) {
        const QRect rowArea = table->visualItemRect(table->topLevelItem(row));
        const QRect cell = QRect(table->header()->sectionViewportPosition(4), rowArea.y(),
                                 table->header()->sectionSize(4), rowArea.height())
                               .translated(viewport);
        EXPECT_NE(before.copy(cell), after.copy(cell)) << "row " << row;
    }
}

} // namespace
