// The own-velocity cell's editor in the real window covers its cell exactly, at every zoom of
// the form, while empty and while typing: not a sliver at the cell's edge that grows over the
// next column. The desktop's own scale is covered by running these again under
// QT_SCALE_FACTOR=1.5.
#include "window_fixture.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <ostream>

namespace {

class CellEditor : public WindowTest, public testing::WithParamInterface<double> {
protected:
    // Rows 42 and 16 on the page in "v selbst berechnen", the form zoomed to the case's scale.
    void SetUp() override {
        WindowTest::SetUp();
        start();
        for (const int position : {42, 16})
            form->Form().Protocol().Record(position);
        click("ProtocolButton");
        click("SelfComputeCheckBox");
        while (form->Scaler().Scale() < GetParam() - 1e-9)
            form->Scaler().ZoomIn();
        ASSERT_DOUBLE_EQ(form->Scaler().Scale(), GetParam());
        QApplication::processEvents();
        table().setFocus();
    }

    [[nodiscard]] QTreeWidget& table() const { return form->Control<QTreeWidget>("LogTable"); }
    // The open cell's field: the one that shows.
    [[nodiscard]] QLineEdit* editor() const {
        for (QLineEdit* field : table().findChildren<QLineEdit*>())
            if (field->isVisible())
                return field;
        return nullptr;
    }
    // The current cell as the table draws it, in the viewport's coordinates.
    [[nodiscard]] QRect cell() const { return table().visualRect(table().currentIndex()); }

    // The editor lies on the cell: its column's section across, the row's height down.
    void expectOnTheCell(const char* when) const {
        QLineEdit* field = editor();
        ASSERT_NE(field, nullptr) << when;
        const QHeaderView& header = *table().header();
        const int column = table().currentIndex().column();
        EXPECT_EQ(field->geometry(), cell()) << when;
        EXPECT_EQ(field->x(), header.sectionViewportPosition(column)) << when;
        EXPECT_EQ(field->width(), header.sectionSize(column)) << when;
        EXPECT_EQ(field->height(), table().visualItemRect(table().currentItem()).height()) << when;
        // The typed digits show whole, top to bottom.
        EXPECT_GE(field->contentsRect().height(), field->fontMetrics().height()) << when;
    }
};

TEST_P(CellEditor, HasTheCellsSizeWhenOpenedAndWhileTyping) {
    QTest::keyClick(&table(), Qt::Key_F2);
    expectOnTheCell("opened with F2, empty");
    QTest::keyClicks(editor(), QStringLiteral("-151,5"));
    expectOnTheCell("after typing -151,5");
    QTest::keyClicks(editor(), QStringLiteral("123456789"));
    expectOnTheCell("with more digits than fit");
}

TEST_P(CellEditor, FollowsTheCellWhenTheFormIsZoomedWhileOpen) {
    QTest::keyClick(&table(), Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    form->Scaler().ZoomIn();
    QApplication::processEvents();
    expectOnTheCell("after zooming in");
}

INSTANTIATE_TEST_SUITE_P(Zooms, CellEditor, testing::Values(1.0, 1.25, 1.5, 2.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return "Percent" + std::to_string(std::lround(info.param * 100));
                         });

} // namespace
