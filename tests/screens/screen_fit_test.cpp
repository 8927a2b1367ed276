// The form fitted to classroom screens: everything inside the client area at the expected scale,
// every text inside its box, the drawings where the scaled pictures put them. CTest runs one
// process per screen, each on its own configured offscreen screen.
#include "window_fixture.h"

#include "model/rotation_table.h"
#include "model/spectrum.h"
#include "ui/form/drawing/picture_geometry.h"
#include "ui/qt/QtImage.h"
#include "ui/qt/QtPaintBox.h"

#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <ostream>
#include <string>

namespace {

struct ScreenCase {
    const char* name;
    QSize size; // logical pixels
    double ratio;
    double scale;
    QPoint origin;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenFit : public WindowTest, public testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        const QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_EQ(screen->geometry().size(), GetParam().size)
            << "run through CTest, which gives each case its own screen";
        ASSERT_DOUBLE_EQ(screen->devicePixelRatio(), GetParam().ratio);
        startFitted();
        // The tests draw for themselves.
        form->Control<QTimer>("Timer1").stop();
    }

    // Device pixels per logical pixel of the form's design.
    [[nodiscard]] double deviceScale() const { return GetParam().scale * GetParam().ratio; }

    // The device pixel of the grab under the centre of a paint box's logical pixel.
    [[nodiscard]] QPoint deviceCentre(const QWidget* box, int x, int y) const {
        const QPointF origin = QPointF(box->mapTo(form.get(), QPoint(0, 0))) * GetParam().ratio;
        const double k = deviceScale();
        return {static_cast<int>(std::floor(origin.x() + 0.5)) +
                    static_cast<int>(std::floor((x + 0.5) * k)),
                static_cast<int>(std::floor(origin.y() + 0.5)) +
                    static_cast<int>(std::floor((y + 0.5) * k))};
    }

    // Whether the colour is within one device pixel of the point: a fractional pixel ratio
    // may place a widget's origin between two device pixels.
    static bool near(const QImage& image, QPoint p, QRgb colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(p.x() + dx, p.y() + dy) &&
                    image.pixel(p.x() + dx, p.y() + dy) == colour)
                    return true;
        return false;
    }

    void expectEverythingInsideTheClientArea() const {
        const QRect client = form->rect();
        for (const QWidget* widget : form->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(form.get()))
                continue;
            const QRect placed(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
            EXPECT_TRUE(client.contains(placed))
                << widget->objectName().toStdString() << " at " << placed.x() << "," << placed.y()
                << " " << placed.width() << "x" << placed.height();
        }
    }
};

TEST_P(ScreenFit, TheWholeFormLiesInsideTheClientAreaAtTheExpectedScale) {
    EXPECT_NEAR(form->Scaler().Scale(), GetParam().scale, 1e-9);
    EXPECT_EQ(form->Scaler().Origin(), GetParam().origin);
    EXPECT_EQ(form->size(), GetParam().size) << "maximised on a screen without panels";
    expectEverythingInsideTheClientArea();
    // The info page covers the whole working area; it and its button fit too.
    form->Control<QPushButton>("Button1").click();
    ASSERT_TRUE(form->Control<QFrame>("Panel3").isVisible());
    expectEverythingInsideTheClientArea();
    const QRect page(form->Control<QFrame>("Panel3").mapTo(form.get(), QPoint(0, 0)),
                     form->Control<QFrame>("Panel3").size());
    EXPECT_EQ(page.width(), zoom::ScaledEdge(zoom::AreaWidth, GetParam().scale));
    EXPECT_EQ(page.height(), zoom::ScaledEdge(zoom::AreaHeight, GetParam().scale));
}

TEST_P(ScreenFit, EveryTextFitsItsScaledBox) {
    // The texts follow the form's scale: the sheet's 13 px labels, and the buttons beside them.
    for (const char* name : {"Label1", "Button3"})
        EXPECT_EQ(QFontInfo(form->Control<QWidget>(name).font()).pixelSize(),
                  zoom::ScaledPixelSize(13, GetParam().scale))
            << name;
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString();
        EXPECT_LE(metrics.ascent() + metrics.descent(), label->height() + 2)
            << label->objectName().toStdString();
    }
    for (const QPushButton* button : form->findChildren<QPushButton*>()) {
        const QFontMetrics metrics(button->font());
        EXPECT_LE(metrics.horizontalAdvance(button->text()) + 8, button->width())
            << button->objectName().toStdString();
    }
    for (const QGroupBox* group : form->findChildren<QGroupBox*>()) {
        const QFontMetrics metrics(group->font());
        EXPECT_LE(metrics.horizontalAdvance(group->title()) + 16, group->width())
            << group->objectName().toStdString();
    }
    // The widest texts each readout can show.
    for (const auto& [edit, widest] : {std::pair{&form->Control<QLineEdit>("Edit1"), "-11.00"},
                                       std::pair{&form->Control<QLineEdit>("Edit2"), "-29.44"},
                                       std::pair{&form->Control<QLineEdit>("Edit3"), "-157"},
                                       std::pair{&form->Control<QLineEdit>("Edit4"), "1421.105"}})
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(QString::fromLatin1(widest)) + 4,
                  edit->width())
            << edit->objectName().toStdString();
}

TEST_P(ScreenFit, TheSpotAndTheTraceLandWhereTheScaledPicturesPutThem) {
    const QtPaintBox* beamBox = &form->Control<QtPaintBox>("PaintBox1");
    const QtPaintBox* spectrumBox = &form->Control<QtPaintBox>("PaintBox2");
    // Position 18: the spot's box is (300, 99)..(316, 111).
    const QImage shown = grabWindow();
    const double k = deviceScale();
    const QPoint middle = deviceCentre(beamBox, 308, 105);
    EXPECT_TRUE(near(shown, middle, RedPixel));
    const int halfWidth = static_cast<int>(std::lround(8 * k));
    EXPECT_FALSE(near(shown, middle + QPoint(halfWidth + 3, 0), RedPixel)) << "no wider";
    EXPECT_FALSE(near(shown, middle - QPoint(halfWidth + 3, 0), RedPixel)) << "no wider";
    // The lines start at the dish's rim points.
    EXPECT_TRUE(near(shown, deviceCentre(beamBox, 420, 665), RedPixel));
    EXPECT_TRUE(near(shown, deviceCentre(beamBox, 378, 665), RedPixel));

    model::RandomGenerator replay(form->Form().State().Noise.Seed());
    const model::SpectrumTrace trace =
        model::GenerateSpectrum(model::RotationTable[18].VelocityKms, replay);
    form->Form().DrawSpectrum();
    QApplication::processEvents();
    const QImage spectrum = grabWindow();
    namespace axis = geometry::spectrum;
    for (int i = 10; i <= 209; i += 7) {
        const int x = i + axis::ChannelToColumn;
        const int y = axis::Baseline - trace.Heights[static_cast<std::size_t>(i - 1)];
        EXPECT_TRUE(near(spectrum, deviceCentre(spectrumBox, x, y), BluePixel)) << "channel " << i;
    }
    const int peak = trace.PeakChannel;
    EXPECT_TRUE(
        near(spectrum,
             deviceCentre(spectrumBox, peak + axis::ChannelToColumn,
                          axis::Baseline - trace.Heights[static_cast<std::size_t>(peak - 1)]),
             BluePixel));
}

TEST_P(ScreenFit, PicturesAreDrawnAtTheScreensResolutionAndTheRestInTheWindowColour) {
    for (auto* image : form->findChildren<QtImage*>()) {
        if (!image->isVisibleTo(form.get()))
            continue;
        QApplication::processEvents(); // the finer pictures follow the first frame
        const QPixmap& picture = image->ShownPixmap();
        EXPECT_EQ(picture.width(), std::lround(image->width() * GetParam().ratio))
            << image->objectName().toStdString();
        EXPECT_EQ(picture.height(), std::lround(image->height() * GetParam().ratio))
            << image->objectName().toStdString();
        // The twice-as-fine set wherever the screen shows half again as many pixels as the
        // stored pictures, or more.
        const bool finer = 2 * picture.width() >= 3 * image->Pixmap().width();
        EXPECT_EQ(image->ShowsFinePicture(), finer && !image->FinePicture().isEmpty())
            << image->objectName().toStdString();
    }
    const QImage shown = grabWindow();
    const double r = GetParam().ratio;
    const QPoint origin = GetParam().origin;
    ASSERT_TRUE(origin.x() > 0 || origin.y() > 0) << "every screen here leaves a margin";
    const QPoint margin = origin.x() > 0 ? QPoint(origin.x() / 2, form->height() / 2)
                                         : QPoint(form->width() / 2, origin.y() / 2);
    EXPECT_EQ(shown.pixel(static_cast<int>(margin.x() * r), static_cast<int>(margin.y() * r)),
              qRgb(128, 128, 128));
}

TEST_P(ScreenFit, TheUnmaximisedWindowStartsOnTheScreen) {
    form->showNormal();
    QApplication::processEvents();
    const QRect available = form->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(form->frameGeometry()))
        << form->frameGeometry().width() << "x" << form->frameGeometry().height();
    // Still everything inside, at the scale that fits the smaller window.
    expectEverythingInsideTheClientArea();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFit,
                         testing::Values(
                             // An old projector: the form below 100 %, its texts smaller too.
                             ScreenCase{"w800_h600", {800, 600}, 1.0, 800.0 / 1025, {0, 19}},
                             // One pixel too narrow: a hair smaller rather than a column lost.
                             ScreenCase{"w1024_h768", {1024, 768}, 1.0, 1024.0 / 1025, {0, 24}},
                             // A common projector: exactly 100 %, centred.
                             ScreenCase{"w1280_h720", {1280, 720}, 1.0, 1.0, {127, 0}},
                             // 1366 x 768 with a 44 pixel panel.
                             ScreenCase{"w1366_h724", {1366, 724}, 1.0, 724.0 / 720, {167, 0}},
                             ScreenCase{"w1920_h1080", {1920, 1080}, 1.0, 1.5, {191, 0}},
                             ScreenCase{"w1280_h720_dpr1_5", {1280, 720}, 1.5, 1.0, {127, 0}},
                             ScreenCase{"w1280_h720_dpr2", {1280, 720}, 2.0, 1.0, {127, 0}}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
