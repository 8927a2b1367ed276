// A picture fills its control: 1:1 at its own size, from the twice-as-fine version where there
// is one and the screen shows at least half again as many pixels as the stored picture has
// (after the first frame), smoothly scaled otherwise.
#include "ui/qt/QtImage.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

struct SizeCase {
    int side;      // of the control, in pixels
    bool fine;     // whether the fine picture exists
    QRgb expected; // the colour in the middle
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << "side_" << c.side << (c.fine ? "_with_fine" : "_stored_only");
}

class PictureSource : public testing::TestWithParam<SizeCase> {
protected:
    // The stored picture is red, 10 x 10; the fine one blue, 20 x 20, so the colour tells which
    // one was drawn.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QImage coarse(10, 10, QImage::Format_RGB32);
        coarse.fill(qRgb(255, 0, 0));
        ASSERT_TRUE(coarse.save(folder.filePath("picture.bmp")));
        if (GetParam().fine) {
            QImage fine(20, 20, QImage::Format_RGB32);
            fine.fill(qRgb(0, 0, 255));
            ASSERT_TRUE(fine.save(folder.filePath("picture@2x.png")));
        }
    }

    QTemporaryDir folder;
};

TEST_P(PictureSource, TheFinePictureOnlyWhereTheScreenShowsManyMorePixels) {
    QtImage image;
    image.setPicture(folder.filePath("picture.bmp"));
    image.resize(GetParam().side, GetParam().side);
    const QPoint middle(GetParam().side / 2, GetParam().side / 2);
    // The first frame comes from the stored picture, at once.
    EXPECT_EQ(image.ShownPixmap().toImage().pixel(middle), qRgb(255, 0, 0));
    QApplication::processEvents();
    const QPixmap& shown = image.ShownPixmap();
    EXPECT_EQ(shown.size(), QSize(GetParam().side, GetParam().side));
    EXPECT_EQ(shown.toImage().pixel(middle), GetParam().expected);
    EXPECT_EQ(image.ShowsFinePicture(), GetParam().expected == qRgb(0, 0, 255));
    EXPECT_EQ(image.FinePicture().isEmpty(), !GetParam().fine);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureSource,
                         testing::Values(SizeCase{10, true, qRgb(255, 0, 0)},  // 100 %: as stored
                                         SizeCase{14, true, qRgb(255, 0, 0)},  // 140 %: stored
                                         SizeCase{15, true, qRgb(0, 0, 255)},  // 150 %: fine
                                         SizeCase{20, true, qRgb(0, 0, 255)},  // 200 %: fine 1:1
                                         SizeCase{5, true, qRgb(255, 0, 0)},   // 50 %: stored
                                         SizeCase{15, false, qRgb(255, 0, 0)}, // no fine one
                                         SizeCase{30, false, qRgb(255, 0, 0)}));

} // namespace
