// The form as the user sees it: every control where the layout puts it, every text readable.
#include "ui/qt/QtPaintBox.h"
#include "window_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

using Layout = WindowTest;

TEST_F(Layout, NoLabelTextIsWiderOrTallerThanItsBox) {
    start();
    const auto labels = form->findChildren<QLabel*>();
    // Counted so that the test can't pass by checking too few labels, for example when the search
    // finds none.
    int checked = 0;
    for (const QLabel* label : labels) {
        if (label->text().isEmpty())
            continue; // the pictures
        ++checked;
        // Measured with the label's own font, as labels may differ in theirs.
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\"";
        // The line spacing is left out, and two pixels more than the box are allowed: a box 15
        // high may hold a font of 17.
        EXPECT_LE(metrics.ascent() + metrics.descent(), label->height() + 2)
            << label->objectName().toStdString();
    }
    // The form's twelve, the log page's title, hint and name field's label, and the mass model's
    // three slider names.
    EXPECT_EQ(checked, 18);
}

TEST_F(Layout, ButtonCaptionsFitTheirButtons) {
    start();
    for (const QPushButton* button : form->findChildren<QPushButton*>()) {
        const QFontMetrics metrics(button->font());
        // Eight pixels stay free for the button's edges: a caption 60 wide needs a button of at
        // least 68.
        EXPECT_LE(metrics.horizontalAdvance(button->text()) + 8, button->width())
            << button->objectName().toStdString();
    }
}

// The geometry is relative to the parent widget, as QWidget::geometry() gives it, so equal numbers
// under different parents are different places in the window.
struct Placement {
    const char* name;
    QRect geometry;
};

// GoogleTest finds this by its name and argument types and prints the control's name for a
// parameter instead of its raw bytes.
void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.name;
}

class ControlPlacement : public WindowTest, public testing::WithParamInterface<Placement> {};

TEST_P(ControlPlacement, SitsAtItsDesignPosition) {
    start();
    const auto* widget = form->findChild<QWidget*>(GetParam().name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), GetParam().geometry);
}

// Some rectangles overlap on purpose of the layout: the sky picture ends at x = 800 and the group
// boxes begin at 794, covering its last six columns. Image1 and PaintBox1 share one rectangle, as
// do Image3 and PaintBox2, so drawing lies exactly over the picture.
INSTANTIATE_TEST_SUITE_P(
    Form, ControlPlacement,
    testing::Values(
        Placement{"Image1", {0, 0, 800, 720}}, Placement{"PaintBox1", {0, 0, 800, 720}},
        Placement{"GroupBox1", {794, 0, 225, 201}}, Placement{"GroupBox2", {794, 200, 225, 401}},
        Placement{"GroupBox3", {794, 600, 225, 120}}, Placement{"Image3", {8, 81, 210, 130}},
        Placement{"PaintBox2", {8, 81, 210, 130}}, Placement{"UpDown1", {32, 60, 73, 17}},
        Placement{"Edit1", {112, 56, 49, 22}}, Placement{"Edit2", {72, 144, 57, 22}},
        Placement{"Edit4", {56, 35, 81, 22}}, Placement{"Edit3", {72, 110, 57, 22}},
        Placement{"Panel2", {8, 232, 209, 153}}, Placement{"Panel3", {0, 0, 1025, 720}},
        Placement{"Image4", {40, 56, 930, 574}}, Placement{"Button3", {440, 664, 137, 25}},
        Placement{"Image5", {72, 96, 150, 23}}));

TEST_F(Layout, PicturesAreShownOneToOne) {
    start();
    const QImage window = grabWindow();
    const QImage sky(":/sky.bmp");
    // A picture that fails to load has the size 0 x 0. Stopping here keeps the loop from reading
    // pixels outside it.
    ASSERT_EQ(sky.size(), QSize(800, 720));
    // Away from the beam and its lines the window shows the sky picture unchanged.
    for (const QPoint p : {QPoint(0, 0), QPoint(283, 63), QPoint(398, 105), QPoint(700, 400),
                           QPoint(400, 719), QPoint(10, 700)})
        EXPECT_EQ(window.pixel(p), sky.pixel(p)) << p.x() << "," << p.y();
    const QImage axis(":/frequency_axis.bmp");
    // mapTo adds up the offsets of all parents between the paint box and the window, so the points
    // below count from the axis picture's own corner.
    const QPoint axisOrigin =
        form->Control<QtPaintBox>("PaintBox2").mapTo(form.get(), QPoint(0, 0));
    EXPECT_EQ(window.pixel(axisOrigin + QPoint(24, 50)), axis.pixel(24, 50));
    // Checks the picture itself, since the comparison above would also hold if both had the same
    // wrong colour.
    EXPECT_EQ(axis.pixel(24, 50), qRgb(0, 0, 0)) << "the 1419 line";
    EXPECT_EQ(window.pixel(axisOrigin + QPoint(205, 89)), qRgb(0, 0, 0));
}

TEST_F(Layout, GroupBoxesCoverTheSkysRightEdgeInTheirColour) {
    start();
    const QImage window = grabWindow();
    // The boxes span x from 794 to 1018, so 1013 lies inside them; y = 250, 150 and 650 fall into
    // the second, first and third box. x = 1023 lies to their right and y = 725 below the 720 rows
    // of the sky, where the form's own grey shows.
    EXPECT_EQ(window.pixel(1013, 250), qRgb(88, 88, 88));
    EXPECT_EQ(window.pixel(1013, 150), qRgb(88, 88, 88));
    EXPECT_EQ(window.pixel(1013, 650), qRgb(88, 88, 88));
    EXPECT_EQ(window.pixel(1023, 300), qRgb(128, 128, 128));
    EXPECT_EQ(window.pixel(400, 725), qRgb(128, 128, 128));
}

} // namespace
