// The beam and the spectrum trace, read back from a grab of the real widgets.
#include "window_fixture.h"

#include "model/rotation_table.h"
#include "model/spectrum.h"
#include "ui/qt/QtPaintBox.h"

namespace {

struct BeamCase {
    int position;
    int centre; // the spot's column r
};

void PrintTo(const BeamCase& c, std::ostream* os) {
    *os << "position_" << c.position;
}

class Beam : public WindowTest, public testing::WithParamInterface<BeamCase> {
protected:
    void drawAt(int position) {
        start();
        form->Form().UpDown1Click(position);
        form->Form().DrawBeam();
    }
};

TEST_P(Beam, SpotCoversExactlyItsBoxAndTheLinesStopOnePixelShort) {
    const auto [position, r] = GetParam();
    drawAt(position);
    const QImage sky = grabSky();

    // The spot: columns r - 8..r + 7 on its middle row, rows 99..110 on its middle column.
    const auto middleRow = ColumnsWithColour(sky, 105, RedPixel);
    ASSERT_FALSE(middleRow.empty());
    EXPECT_EQ(middleRow.front(), r - 8);
    EXPECT_EQ(middleRow.back(), r + 7);
    for (int y = 90; y <= 115; ++y) {
        const bool red = sky.pixel(r, y) == RedPixel;
        EXPECT_EQ(red, y >= 99 && y <= 110) << "row " << y;
    }
    // The line to the spot's right end stops short of (r + 8, 105); its pixel before is red.
    EXPECT_NE(sky.pixel(r + 8, 105), RedPixel);
    // Both lines leave the rim points and cross at y = 259.5, in the empty band.
    EXPECT_EQ(sky.pixel(420, 665), RedPixel);
    EXPECT_EQ(sky.pixel(378, 665), RedPixel);
    EXPECT_EQ(ColumnsWithColour(sky, 400, RedPixel).size(), 2U);
    const auto crossing = ColumnsWithColour(sky, 259, RedPixel);
    ASSERT_FALSE(crossing.empty());
    EXPECT_LE(crossing.back() - crossing.front(), 3);
}

INSTANTIATE_TEST_SUITE_P(Positions, Beam,
                         testing::Values(BeamCase{1, 33}, BeamCase{18, 308}, BeamCase{29, 400},
                                         BeamCase{57, 767}));

using BeamRedraw = WindowTest;

TEST_F(BeamRedraw, DrawingTwiceLeavesOneSpotAndDrawsNoNoise) {
    start();
    form->Form().UpDown1Click(1);
    form->Form().UpDown1Click(29);
    const std::uint32_t seed = form->Form().State().Noise.Seed();
    form->Form().DrawBeam();
    form->Form().DrawBeam();
    const auto spot = ColumnsWithColour(grabSky(), 105, RedPixel);
    ASSERT_EQ(spot.size(), 16U);
    EXPECT_EQ(spot.front(), 392);
    EXPECT_EQ(form->Form().State().Noise.Seed(), seed);
}

using Spectrum = WindowTest;

TEST_F(Spectrum, TracePixelsLieAtColumnIMinus10AndRow86MinusHeight) {
    start();
    for (int position : {18, 1, 29, 42}) {
        form->Form().UpDown1Click(position);
        const std::uint32_t seed = form->Form().State().Noise.Seed();
        model::RandomGenerator replay(seed);
        const model::SpectrumTrace expected =
            model::GenerateSpectrum(model::RotationTable[position].VelocityKms, replay);
        form->Form().DrawSpectrum();
        EXPECT_EQ(form->Form().State().Noise.Seed(), SeedAfterDraws(seed, 215));

        // Channel 210 only ends the last line, and a line leaves out its end point.
        const QImage trace = grabSpectrum();
        for (int i = 10; i <= 209; ++i) {
            const int x = i - 10;
            const int y = 86 - expected.Heights[i - 1];
            EXPECT_EQ(trace.pixel(x, y), BluePixel) << "position " << position << " channel " << i;
        }
        // Columns 201..209 never carry the trace; the axis picture shows there.
        for (int x = 201; x < trace.width(); ++x)
            for (int y = 0; y < trace.height(); ++y)
                ASSERT_NE(trace.pixel(x, y), BluePixel) << x << "," << y;
    }
}

TEST_F(Spectrum, EachDrawingReplacesTheLastOne) {
    start();
    form->Form().UpDown1Click(29);
    form->Form().DrawSpectrum();
    const QImage first = grabSpectrum();
    form->Form().UpDown1Click(1);
    form->Form().DrawSpectrum();
    const QImage second = grabSpectrum();
    // Position 1 puts its peak at channel 179 (column 169); position 29 at 132 (column 122).
    auto highestBlueRow = [](const QImage& image, int column) {
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(column, y) == BluePixel)
                return y;
        return image.height();
    };
    EXPECT_LE(highestBlueRow(first, 122), 86 - 56);
    EXPECT_GT(highestBlueRow(second, 122), 86 - 9) << "the old peak is gone";
}

} // namespace

namespace {

// Counts the paints of a widget and remembers whether any showed an empty overlay.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QtPaintBox& box) : box_(box) { box_.installEventFilter(this); }
    int paints = 0;
    int blankPaints = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == &box_ && event->type() == QEvent::Paint) {
            ++paints;
            const QImage& overlay = box_.Overlay();
            bool blank = true;
            for (int y = 0; y < overlay.height() && blank; ++y)
                for (int x = 0; x < overlay.width() && blank; ++x)
                    blank = qAlpha(overlay.pixel(x, y)) == 0;
            blankPaints += blank ? 1 : 0;
        }
        return false;
    }

private:
    QtPaintBox& box_;
};

using Redraw = WindowTest;

TEST_F(Redraw, ReachesTheScreenInOnePaintWithoutABlankFrame) {
    start();
    for (auto [box, draw] :
         {std::pair{&form->Control<QtPaintBox>("PaintBox2"), &TForm1::DrawSpectrum},
          std::pair{&form->Control<QtPaintBox>("PaintBox1"), &TForm1::DrawBeam}}) {
        PaintWatch watch(*box);
        (form->Form().*draw)();
        QApplication::processEvents();
        EXPECT_EQ(watch.paints, 1) << box->objectName().toStdString();
        EXPECT_EQ(watch.blankPaints, 0) << box->objectName().toStdString();
    }
}

} // namespace
