// The measurement log's page in the real window: recording by button and by key, the page over
// the working area, the chart's pixels at several scales, the clipboard, files written whole,
// and the question when the window is closed with measurements never saved.
#include "form_fakes.h"
#include "window_fixture.h"

#include "model/kepler_expectation.h"
#include "model/log_export.h"
#include "model/rotation_curve.h"
#include "model/rotation_table.h"
#include "ui/form/drawing/RotationChart.h"
#include "ui/form/pages/MassModelPage.h"
#include "ui/qt/QtFileWriter.h"
#include "ui/qt/QtPaintBox.h"
#include "ui/qt/QtSmoothPainter.h"
#include "ui/qt/QtUpDown.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <golden_readings.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>

namespace {

// A readout's text from the golden table, as the widgets hold it.
QString goldenText(std::string_view text) {
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class ProtocolWindow : public WindowTest {
protected:
    // Each test saves into a temporary folder of its own, which QTemporaryDir removes again; a
    // test that needs another file name or a failing path changes savePath afterwards.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        dialogs.savePath = folder.filePath(QStringLiteral("messprotokoll.csv")).toStdString();
        // No dialog on screen: questions not answered by the script are cancelled.
        dialogs.cancelUnscripted = true;
    }

    // The form exists only after start(), so the services are handed over second. Only the dialogs
    // are fakes: the file writer, the clipboard and the PNG encoder are the real Qt ones, so the
    // files the tests read back were really written.
    void startWithScriptedDialogs() {
        start();
        form->Form().SetProtocolServices({&dialogs, &writer, &clipboard, &png});
    }

    // Reads one column from the top row to the bottom, so a comparison checks the rows' order as
    // well as their texts.
    [[nodiscard]] QStringList column(int c) const {
        QStringList texts;
        const QTreeWidget& table = form->Control<QTreeWidget>("LogTable");
        for (int r = 0; r < table.topLevelItemCount(); ++r)
            texts << table.topLevelItem(r)->text(c);
        return texts;
    }

    QTemporaryDir folder;
    fakes::Dialogs dialogs;
    QtFileWriter writer;
    QtClipboard clipboard;
    QtPngEncoder png;
};

// Two ways of recording give two rows, and the M typed in Edit1 must not add a third.
TEST_F(ProtocolWindow, MOnTheTelescopeControlAndTheButtonRecord) {
    start(); // the up-down control has the focus after start-up
    ASSERT_EQ(form->focusWidget(), &form->Control<QtUpDown>("UpDown1"));
    QTest::keyClick(&form->Control<QtUpDown>("UpDown1"), Qt::Key_M);
    clickNext();
    click("RecordButton");
    form->Control<QLineEdit>("Edit1").setFocus();
    QTest::keyClick(&form->Control<QLineEdit>("Edit1"), Qt::Key_M); // elsewhere M is just a key
    // Position 18 was recorded first and still comes second, so the table does not keep the order
    // of recording.
    EXPECT_EQ(column(0), (QStringList{"19", "18"})) << "sorted by distance";
    EXPECT_EQ(column(4),
              (QStringList{goldenText(golden::At(19).Edit3), goldenText(golden::At(18).Edit3)}));
    EXPECT_TRUE(form->Form().HasUnexportedRows());
}

TEST_F(ProtocolWindow, PageCoversTheWorkingAreaAndEscapeGoesBack) {
    start();
    click("ProtocolButton");
    ASSERT_TRUE(form->Control<QFrame>("ProtocolPanel").isVisible());
    EXPECT_EQ(form->focusWidget(), &form->Control<QTreeWidget>("LogTable"));
    // Three sample points tell the page from its surroundings: two lie on the panel, where other
    // controls would otherwise show, and the third lies just outside it.
    const QImage shown = grabWindow();
    EXPECT_EQ(shown.pixel(10, 700), qRgb(88, 88, 88)) << "over the sky";
    EXPECT_EQ(shown.pixel(1015, 650), qRgb(88, 88, 88)) << "over the group boxes";
    EXPECT_EQ(shown.pixel(1030, 300), qRgb(128, 128, 128)) << "window colour beyond it";

    // Only the page's own controls are reached; the chain comes round to the table again.
    const std::vector<QString> expected{
        "LogTable",          "DeleteRowButton", "DeleteAllButton",    "CopyButton",
        "SaveCsvButton",     "OpenButton",      "PrintButton",        "NameEdit",
        "ExplainButton",     "MassModelButton", "KeplerCheckBox",     "SelfComputeCheckBox",
        "MassChartCheckBox", "SaveChartButton", "ProtocolBackButton", "LogTable"};
    std::vector<QString> order{form->focusWidget()->objectName()};
    // Ends by count and not on reaching the table again, so a broken focus chain cannot loop for
    // ever. The 16 expected names take 15 Tabs, the last of which must come back to LogTable.
    while (order.size() < expected.size()) {
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        order.push_back(form->focusWidget()->objectName());
    }
    EXPECT_EQ(order, expected);

    QTest::keyClick(form->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form->Control<QFrame>("ProtocolPanel").isVisible());
    EXPECT_EQ(form->focusWidget(), &form->Control<QtUpDown>("UpDown1"));
    EXPECT_EQ(grabSky().pixel(308, 105), RedPixel) << "the beam is back";
}

// A word processor places a picture by its pHYs chunk: the chart, saved at twice its size, lands
// at the size the page shows it: twice its logical width at 192 dpi.
TEST_F(ProtocolWindow, TheSavedChartCarries192DotsPerInch) {
    startWithScriptedDialogs();
    dialogs.savePath = folder.filePath(QStringLiteral("rotationskurve.png")).toStdString();
    form->Form().RecordButtonClick();
    click("ProtocolButton");
    click("SaveChartButton");
    QFile file(QString::fromStdString(*dialogs.savePath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The search finds the chunk's type name. In a PNG the four-byte length stands before it;
    // after it come the density across at +4, the density down at +8 and the unit byte at +12,
    // which makes 4 + 4 + 1 = 9 bytes of data.
    const qsizetype phys = bytes.indexOf("pHYs");
    ASSERT_GT(phys, 0);
    EXPECT_LT(phys, bytes.indexOf("IDAT")) << "before the image data, where readers look";
    // PNG stores its numbers with the highest byte first. The cast to an unsigned byte matters: a
    // char such as 0x87 may be negative and would fill the upper bits with ones.
    const auto bigEndian = [&bytes](qsizetype at) {
        quint32 value = 0;
        for (qsizetype i = 0; i < 4; ++i)
            value = (value << 8U) | static_cast<quint8>(bytes[at + i]);
        return value;
    };
    EXPECT_EQ(bigEndian(phys - 4), 9U) << "the chunk's length";
    // 192 dots per inch are 192 / 0.0254 = 7559.06 per metre, stored as a whole number.
    EXPECT_EQ(bigEndian(phys + 4), 7559U) << "pixels per metre across";
    EXPECT_EQ(bigEndian(phys + 8), 7559U) << "and down";
    EXPECT_EQ(bytes[phys + 12], 1) << "the unit: the metre";
    const QImage image = QImage::fromData(bytes);
    const int shownWidth = form->Control<QtPaintBox>("ChartPaintBox").width();
    EXPECT_EQ(image.width(), 2 * shownWidth);
    // Compares the printed width with the width on a 96 dpi screen. For a chart 453 px wide, 906 /
    // 75.59 and 453 / 96 * 2.54 both give 11.99 cm.
    EXPECT_NEAR(image.width() / (image.dotsPerMeterX() / 100.0), shownWidth / 96.0 * 2.54, 0.05)
        << "cm wide";
}

TEST_F(ProtocolWindow, KopierenPutsTabSeparatedTextOnTheClipboard) {
    start();
    form->Form().RecordButtonClick();
    click("ProtocolButton");
    click("CopyButton");
    // The expected text is made from the same log by the model's own function, so this checks the
    // way to the clipboard and the options used, not the format itself.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              model::ClipboardText(form->Form().Protocol().Log(), {".", true}));
}

// What a student types in the real field reaches the log; an M typed there is a letter.
TEST_F(ProtocolWindow, ANameTypedInItsFieldGoesWithTheLog) {
    start();
    form->Form().RecordButtonClick();
    click("ProtocolButton");
    auto& field = form->Control<QLineEdit>("NameEdit");
    field.setFocus();
    QTest::keyClicks(&field, "Anna M");
    EXPECT_EQ(form->Form().Protocol().Log().StudentName(), "Anna M");
    // Still one row: the M in the name was not taken as the recording key.
    EXPECT_EQ(form->Form().Protocol().Log().Size(), 1U);
    click("CopyButton");
    // The tab before and the line break after show that the name fills the last cell of its line,
    // with nothing added to it.
    EXPECT_NE(QGuiApplication::clipboard()->text().indexOf("\tAnna M\n"), -1);
}

// The box is ticked and unticked again: the velocity is only hidden, in the readout and in the
// table alike, and both must come back with the original value.
TEST_F(ProtocolWindow, VSelbstBerechnenShowsAQuestionMarkForTheVelocity) {
    start();
    form->Form().RecordButtonClick();
    click("ProtocolButton");
    click("SelfComputeCheckBox");
    EXPECT_EQ(form->Control<QLineEdit>("Edit3").text(), "?");
    EXPECT_EQ(column(4), QStringList{"?"});
    click("SelfComputeCheckBox");
    EXPECT_EQ(form->Control<QLineEdit>("Edit3").text(), goldenText(golden::At(18).Edit3));
    EXPECT_EQ(column(4), QStringList{goldenText(golden::At(18).Edit3)});
}

// The window's close button, "Ende" and the answers to the question.
TEST_F(ProtocolWindow, ClosingWithUnsavedRowsAsksAndTheAnswerDecides) {
    startWithScriptedDialogs();
    form->Form().RecordButtonClick();

    // The question comes right after the close request, outside Qt's closing of the window.
    dialogs.answers = {2}; // "Abbrechen"
    form->close();
    // The question is put off until after the close request, so pending events have to run before
    // the window's state says anything about the answer.
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    click("Button2"); // "Ende" asks the same
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    // Counted over both attempts: the close button and "Ende" asked once each.
    EXPECT_EQ(dialogs.questions.size(), 2U);

    dialogs.answers = {1}; // "Verwerfen"
    form->close();
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ProtocolWindow, SavingFromTheQuestionWritesTheFileAndCloses) {
    startWithScriptedDialogs();
    form->Form().RecordButtonClick();
    dialogs.answers = {0}; // "Speichern"
    form->close();
    QApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    QFile file(QString::fromStdString(*dialogs.savePath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The form object outlives its hidden window, so its log can still be read here and compared
    // with the file byte for byte.
    EXPECT_EQ(file.readAll().toStdString(),
              model::CsvText(form->Form().Protocol().Log(), {".", true}));
}

TEST_F(ProtocolWindow, NoQuestionOnceTheRowsAreSaved) {
    startWithScriptedDialogs();
    form->Form().RecordButtonClick();
    click("ProtocolButton");
    click("SaveCsvButton");
    ASSERT_TRUE(QFile::exists(QString::fromStdString(*dialogs.savePath)));
    // No events are processed in between: with nothing left to ask, the window has to close within
    // the call itself.
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(ProtocolWindow, AWriteErrorIsToldAndTheRowsStay) {
    startWithScriptedDialogs();
    form->Form().RecordButtonClick();
    // The subfolder "fehlt" is never created, so the real writer fails on a real path and no fake
    // error is needed.
    dialogs.savePath = folder.filePath(QStringLiteral("fehlt/messprotokoll.csv")).toStdString();
    click("ProtocolButton");
    click("SaveCsvButton");
    ASSERT_EQ(dialogs.told.size(), 1U);
    EXPECT_NE(dialogs.told[0].second.find("In diesen Ordner"), std::string::npos)
        << dialogs.told[0].second;
    EXPECT_EQ(form->Control<QTreeWidget>("LogTable").topLevelItemCount(), 1);
    // A failed save must not mark the rows as exported; otherwise closing the window would drop
    // them without a question.
    EXPECT_TRUE(form->Form().HasUnexportedRows());
}

using FileWriter = ProtocolWindow;

// The alias gives these tests a suite name of their own on the same fixture. They never call
// start(), so no window is involved, only the folder and the writer.
TEST_F(FileWriter, WritesTheBytesAndReadsThemBack) {
    const std::string path = folder.filePath(QStringLiteral("a.csv")).toStdString();
    // Holds a UTF-8 byte order mark and CR LF line ends, which a writer that translated text or
    // encodings would change.
    const std::string text = "\xEF\xBB\xBFPosition;Blickwinkel\r\n18;2,75\r\n";
    EXPECT_FALSE(writer.Exists(path));
    ASSERT_TRUE(writer.Write(path, text).Ok());
    EXPECT_TRUE(writer.Exists(path));
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), text);
}

TEST_F(FileWriter, ReplacesAFileWholeInsteadOfOverwritingItInPlace) {
    // A second name for the old file keeps its bytes only if the new file was written beside it
    // and renamed over it: a failure half-way could then never have damaged it.
    const QString path = folder.filePath(QStringLiteral("b.csv"));
    const QString second = folder.filePath(QStringLiteral("b-old.csv"));
    {
        // The block's end closes the file, so "old rows" is on disk before the link is made and
        // the replacement starts.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old rows");
    }
    // A hard link is a second name for the same file contents. Writing in place would show "new
    // rows" under both names, while renaming a new file over the first leaves the second with the
    // old bytes.
    std::filesystem::create_hard_link(path.toStdString(), second.toStdString());
    ASSERT_TRUE(writer.Write(path.toStdString(), "new rows").Ok());
    QFile replaced(path);
    QFile kept(second);
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(replaced.readAll(), "new rows");
    EXPECT_EQ(kept.readAll(), "old rows");
    // The two are b.csv and b-old.csv.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2) << "no temporary file left";
}

TEST_F(FileWriter, AMissingFolderIsNotWritable) {
    const std::string path = folder.filePath(QStringLiteral("fehlt/c.csv")).toStdString();
    const vcl::TWriteResult result = writer.Write(path, "rows");
    EXPECT_EQ(result.Problem, vcl::TWriteProblem::NotWritable);
    // The failed write has not created the file on the way.
    EXPECT_FALSE(writer.Exists(path));
}

// The chart as Qt draws it: a marker's centre, the Kepler curve's height at twice the edge
// radius, and axes on whole device pixels, at 100 % and enlarged.
class ChartPixels : public testing::TestWithParam<double> {
protected:
    // Draws the chart once per test, without a window. The picture has the logical size times the
    // scale, rounded: at 1.5 it is 806 by 720 device pixels, from 805.5 and 720. The canvas gets
    // the same scale, so the drawing code goes on working in logical units.
    void SetUp() override {
        const double scale = GetParam();
        image.Reset(static_cast<int>(std::lround(Width * scale)),
                    static_cast<int>(std::lround(Height * scale)));
        vcl::TCanvas canvas(image);
        canvas.SetScale(scale);
        canvas.SetSmoothPainter(&painter);
        model::MeasurementLog log;
        for (const int position : {16, 20, 45})
            log.Record(position);
        chart::ChartContent content;
        content.Points = model::RotationCurvePoints(log);
        content.Kepler = model::VisibleDiscEdge(model::StartGalaxy());
        chart::DrawRotationChart(canvas, content);
    }

    // Takes a logical point and reads the device pixel that contains it: at a scale of 1.5, 100.5
    // becomes 150.75 and so pixel 150.
    [[nodiscard]] vcl::TColor at(double logicalX, double logicalY) const {
        return image.ColourAt(static_cast<int>(std::floor(logicalX * GetParam())),
                              static_cast<int>(std::floor(logicalY * GetParam())));
    }

    static constexpr double Width = 537;
    static constexpr double Height = 480;
    vcl::PixelImage image;
    QtSmoothPainter painter;
    // Has the same logical size as the drawing, so its X() and Y() tell where a value should lie.
    // With another size the tests would look beside the markers.
    chart::ChartFrame frame{Width, Height};
};

TEST_P(ChartPixels, AKnownPointsMarkerHasItsColourAtItsCentre) {
    const model::KeplerReference edge =
        model::VisibleDiscEdge(model::StartGalaxy()); // position 16: 9.37 kpc, 157
    EXPECT_EQ(at(frame.X(edge.RadiusKpc), frame.Y(157)), chart::LeftSideColour);
    // Position 20 (6.02 kpc, 148 km/s) on the left, 45 (13.38 kpc, 154 km/s) on the right: an
    // open square, white inside, its edge 5.5 px out.
    const double r45 =
        std::fabs(model::ComputeObservedQuantities(model::StartGalaxy(), 45).RingDistanceKpc);
    // The right side's marker is open, so its centre shows the background and only its edge has
    // the colour. The 5.5 is in logical pixels and is scaled in at().
    EXPECT_EQ(at(frame.X(r45), frame.Y(154)), chart::Background);
    EXPECT_EQ(at(frame.X(r45) + 5.5, frame.Y(154)), chart::RightSideColour);
}

// Measures the curve's height in one pixel column as the centre of its darkness, because an
// antialiased line has no single row of its own.
TEST_P(ChartPixels, TheKeplerCurveCrossesTwiceTheEdgeRadiusAtItsValue) {
    const double scale = GetParam();
    const model::KeplerReference edge = model::VisibleDiscEdge(model::StartGalaxy());
    const int column = static_cast<int>(std::floor(frame.X(2 * edge.RadiusKpc) * scale));
    const double expected = frame.Y(model::KeplerSpeedKms(edge, 2 * edge.RadiusKpc)) * scale;
    // The curve is 2 px wide and antialiased: weigh its pixels by their darkness.
    double weight = 0;
    double sum = 0;
    // Looks only eight device pixels to either side of the expected height, which keeps other
    // parts of the chart from pulling the average away.
    for (int y = static_cast<int>(expected) - 8; y <= static_cast<int>(expected) + 8; ++y) {
        const vcl::TColor c = image.ColourAt(column, y);
        // Runs from 0 for white to 1 for black; what stays at or below 0.1 counts as background.
        const double darkness = 1 - (c.r + c.g + c.b) / (3 * 255.0);
        if (darkness > 0.1) {
            weight += darkness;
            // Row y reaches from y to y + 1, so its centre is y + 0.5. Two equally dark rows 100
            // and 101 give 101.0, the border between them.
            sum += darkness * (y + 0.5);
        }
    }
    ASSERT_GT(weight, 0) << "no curve in column " << column;
    // The tolerance is half a logical pixel, converted to device pixels like the expected height.
    EXPECT_NEAR(sum / weight, expected, 0.5 * scale);
    // A Kepler speed falls with the square root of the radius: 157 / √2 is 111.02 km/s at twice
    // the edge radius.
    EXPECT_NEAR(model::KeplerSpeedKms(edge, 2 * edge.RadiusKpc), 111.0, 0.05);
}

TEST_P(ChartPixels, TheAxisIsSolidBlackOnWholeDevicePixels) {
    const double scale = GetParam();
    const int column = static_cast<int>(std::floor(frame.X(12.5) * scale)); // between ticks
    // One logical pixel rounded to whole device pixels: 1 at a scale of 1.0, and 2 at both 1.5 and
    // 2.0.
    const int expectedWidth = std::max(1, static_cast<int>(std::lround(scale)));
    int black = 0;
    for (int y = static_cast<int>(frame.Bottom() * scale) - 4;
         y <= static_cast<int>(frame.Bottom() * scale) + 4; ++y) {
        const vcl::TColor c = image.ColourAt(column, y);
        // A row must be either pure black or pure background. A line placed between device pixels
        // would be antialiased to grey and fail here, even if its width looked right.
        if (c == vcl::clBlack)
            ++black;
        else
            EXPECT_EQ(c, chart::Background) << "grey smear in row " << y;
    }
    EXPECT_EQ(black, expectedWidth);
}

// 1.5 is the scale at which logical pixel edges can fall in the middle of a device pixel; whole
// scales alone would not show that.
INSTANTIATE_TEST_SUITE_P(Scales, ChartPixels, testing::Values(1.0, 1.5, 2.0));

// With the desktop's own font, whose widths the layout is made of: every chart's legend, score
// and notes clear of the values and inside the picture, on the desktop and on a phone.
TEST(ChartLettering, KeepsClearOfTheValuesWithTheRealFont) {
    // Fills the plot with many values, and the student's own two add further points, so the
    // lettering has little free room to find.
    model::MeasurementLog log;
    for (int position = model::FirstPosition; position <= 57; ++position)
        log.Record(position);
    log.SetStudentVelocity(10, 40);
    log.SetStudentVelocity(45, -160);
    chart::ChartContent speed;
    speed.Points = model::RotationCurvePoints(log);
    speed.StudentPoints = model::StudentCurvePoints(log);
    speed.Kepler = model::VisibleDiscEdge(model::StartGalaxy());
    speed.Score = "Prüfung: 1 von 2 richtig";
    speed.DecimalSeparator = ",";
    // A copy with the same points, student values and score; only the quantity drawn differs.
    chart::ChartContent mass = speed;
    mass.Quantity = chart::ChartQuantity::Mass;
    pages::FormState atStart;
    // The third chart is built by the mass model page itself, from a form state with its default
    // values.
    const chart::ChartContent model = mass_page::ChartContentFor(atStart, log, ",");
    struct Case {
        const char* name;
        // Only refers to the content, so the three charts above have to stay alive throughout the
        // loop.
        const chart::ChartContent& content;
        double designWidth;
    };
    for (const Case& c :
         {Case{"speed", speed, 453}, Case{"mass", mass, 453}, Case{"mass model", model, 620}}) {
        // Each chart is tried at its own design width first and then at two narrow ones, with the
        // height worked out anew for each.
        for (const double width : {c.designWidth, 344.0, 396.0}) {
            const double height = chart::ChartHeightFor(width, c.designWidth, 480);
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
            vcl::PixelImage image;
            // The picture has twice the logical size to match SetScale(2). The boxes in the layout
            // stay in logical units, so they are compared with width and not with the picture's
            // width.
            image.Reset(static_cast<int>(width * 2), static_cast<int>(height * 2));
            vcl::TCanvas canvas(image);
            canvas.SetScale(2);
            QtSmoothPainter painter;
            canvas.SetSmoothPainter(&painter);
            // Drawing returns where everything was placed, so the checks compare rectangles and
            // need not search the pixels for letters.
            const chart::ChartLayout layout = chart::DrawRotationChart(canvas, c.content);
            ASSERT_TRUE(layout.Legend.has_value());
            std::vector<vcl::TRectF> lettering = layout.Notes;
            lettering.push_back(*layout.Legend);
            // The score is optional, while a missing legend fails the test above before it is
            // read.
            if (layout.Score)
                lettering.push_back(*layout.Score);
            for (const vcl::TRectF& box : lettering) {
                EXPECT_GE(box.left, 0);
                EXPECT_LE(box.left + box.width, width);
                // Every box is held against every data point, so the message can name the exact
                // pair that collides.
                for (const vcl::TRectF& point : layout.DataPoints)
                    EXPECT_FALSE(chart::Overlap(box, point))
                        << "lettering at " << box.left << ", " << box.top << " over a value at "
                        << point.left << ", " << point.top;
            }
            // Clear of the values is not enough for the score: it has to end above the plot area.
            if (layout.Score)
                EXPECT_LE(layout.Score->top + layout.Score->height, layout.Plot.top);
        }
    }
}

TEST_F(ProtocolWindow, TheChartOnThePageShowsTheRecordedPoint) {
    start();
    form->Form().RecordButtonClick(); // position 18: 7.36 kpc, 155 km/s
    click("ProtocolButton");
    const QtPaintBox& chartBox = form->Control<QtPaintBox>("ChartPaintBox");
    const QImage chartShown = chartBox.Overlay();
    // Built from the paint box's real size, so the expected point follows the layout of the page
    // instead of fixed coordinates.
    const chart::ChartFrame frame(chartBox.width(), chartBox.height());
    // The distance is taken without its sign, and rounding down picks the pixel that holds the
    // marker's centre. Position 18 is drawn as a filled marker, so its colour shows there.
    const QColor centre = chartShown.pixelColor(
        static_cast<int>(std::floor(frame.X(std::fabs(
            model::ComputeObservedQuantities(model::StartGalaxy(), 18).RingDistanceKpc)))),
        static_cast<int>(std::floor(frame.Y(155))));
    EXPECT_EQ(centre,
              QColor(chart::LeftSideColour.r, chart::LeftSideColour.g, chart::LeftSideColour.b));
}

} // namespace
