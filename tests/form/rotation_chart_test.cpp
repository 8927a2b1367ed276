// The chart's geometry, through a painter that records what it is asked to draw: where a
// measured point's marker and the Kepler curve land, the titles and the legend, and lines that
// sit on whole device pixels at every scale.
#include "form_fakes.h"

#include "model/kepler_expectation.h"
#include "model/rotation_table.h"
#include "ui/form/drawing/RotationChart.h"
#include "ui/form/drawing/picture_geometry.h"
#include "ui/form/pages/MassModelPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

using Kind = fakes::RecordingPainter::Kind;
using Shape = fakes::RecordingPainter::Shape;

constexpr double ChartWidth = 537;
constexpr double ChartHeight = 480;

class RotationChartTest : public testing::Test {
protected:
    // A chart of the given logical size drawn at `scale` device pixels per logical pixel.
    chart::ChartLayout draw(const chart::ChartContent& content, double scale = 1,
                            double width = ChartWidth, double height = ChartHeight) {
        image.Reset(static_cast<int>(std::lround(width * scale)),
                    static_cast<int>(std::lround(height * scale)));
        vcl::TCanvas canvas(image);
        canvas.SetScale(scale);
        canvas.SetSmoothPainter(&painter);
        return chart::DrawRotationChart(canvas, content);
    }

    [[nodiscard]] static chart::ChartContent measured(std::initializer_list<int> positions,
                                                      bool kepler) {
        model::MeasurementLog log;
        for (const int p : positions)
            log.Record(p);
        chart::ChartContent content;
        content.Points = model::RotationCurvePoints(log);
        content.NoReadings = log.Empty();
        if (kepler)
            content.Kepler = model::VisibleDiscEdge(model::StartGalaxy());
        return content;
    }

    // The Kepler curve: the only path in its colour with more points than a frame has.
    [[nodiscard]] std::optional<Shape> keplerCurve() const {
        for (const Shape& shape : painter.shapes)
            if (shape.kind == Kind::Path && shape.points.size() > 4 && shape.stroke &&
                shape.stroke->Color == chart::KeplerColour && !shape.fill)
                return shape;
        return std::nullopt;
    }

    vcl::PixelImage image;
    fakes::RecordingPainter painter;
    const chart::ChartFrame frame{ChartWidth, ChartHeight};
};

TEST_F(RotationChartTest, AMeasuredPointsMarkerIsCentredOnItsValues) {
    draw(measured({16, 42}, false));
    const model::KeplerReference edge =
        model::VisibleDiscEdge(model::StartGalaxy()); // position 16's r and v
    const vcl::TPointF expected{frame.X(edge.RadiusKpc), frame.Y(157)};
    int circles = 0;
    int squares = 0;
    for (const Shape& shape : painter.shapes) {
        if (shape.kind == Kind::Ellipse && shape.fill == chart::LeftSideColour &&
            std::fabs(shape.points[0].x - expected.x) < 1e-9 &&
            std::fabs(shape.points[0].y - expected.y) < 1e-9)
            ++circles;
        if (shape.kind == Kind::Path && shape.points.size() == 4 && shape.stroke &&
            shape.stroke->Color == chart::RightSideColour) {
            double x = 0;
            double y = 0;
            for (const vcl::TPointF& p : shape.points) {
                x += p.x / 4;
                y += p.y / 4;
            }
            if (std::fabs(x - expected.x) < 1e-9 && std::fabs(y - expected.y) < 1e-9)
                ++squares;
        }
    }
    // Position 16 on the left side and its mirror 42 on the right, plus one of each in the legend.
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(squares, 1);
    EXPECT_NEAR(expected.y, frame.Bottom() - (frame.Bottom() - frame.Top()) * 157 / 200, 1e-9);
}

TEST_F(RotationChartTest, TheKeplerCurvePassesThroughItsValueAtTwiceTheEdgeRadius) {
    draw(measured({16}, true));
    const std::optional<Shape> curve = keplerCurve();
    ASSERT_TRUE(curve.has_value());
    const model::KeplerReference edge = model::VisibleDiscEdge(model::StartGalaxy());
    EXPECT_NEAR(curve->points.front().x, frame.X(edge.RadiusKpc), 1e-9) << "it starts at r0";
    EXPECT_NEAR(curve->points.front().y, frame.Y(157), 1e-9);
    EXPECT_NEAR(curve->points.back().x, frame.X(chart::MaxRadiusKpc), 1e-9);

    const double x = frame.X(2 * edge.RadiusKpc);
    std::optional<double> y;
    for (std::size_t i = 1; i < curve->points.size(); ++i) {
        const vcl::TPointF a = curve->points[i - 1];
        const vcl::TPointF b = curve->points[i];
        if (a.x <= x && x <= b.x)
            y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    ASSERT_TRUE(y.has_value());
    // 157 / sqrt(2) = 111.0 km/s; the straight pieces between samples stay within 0.02 px.
    EXPECT_NEAR(*y, frame.Y(157 / std::sqrt(2.0)), 0.02);
    EXPECT_TRUE(painter.HasText("Kepler-Erwartung (keine Masse außerhalb r₀)")) << "in the legend";
    EXPECT_TRUE(painter.HasText("Rand der sichtbaren Scheibe (9.37 kpc)"));

    draw(measured({16}, false));
    EXPECT_FALSE(keplerCurve().has_value());
    EXPECT_FALSE(painter.HasText("Kepler"));
}

TEST_F(RotationChartTest, HasTitledAxesAndALegendForBothSides) {
    draw(measured({10, 50}, false));
    for (const char* text : {"Rotationskurve von NGC3198", "Abstand vom Zentrum r in kpc",
                             "Rotationsgeschwindigkeit v in km/s", "linke Seite (v > 0)",
                             "rechte Seite (v < 0)", "0", "30", "200"})
        EXPECT_TRUE(painter.HasText(text)) << text;
    EXPECT_FALSE(painter.HasText("Noch keine Messwerte"));
    draw(measured({}, false));
    EXPECT_TRUE(painter.HasText("Noch keine Messwerte"));
    // An empty grid to plot by hand, or the points of a check, is not an empty log.
    chart::ChartContent grid = measured({}, false);
    grid.NoReadings = false;
    draw(grid);
    EXPECT_FALSE(painter.HasText("Noch keine Messwerte"));
}

// On a phone the chart is drawn as wide as the screen; a note wider than its plot goes on two
// or more lines, split between words, its box inside the plot.
TEST_F(RotationChartTest, ANoteTooWideForANarrowChartGoesOnSeveralLines) {
    constexpr double NarrowWidth = 360;
    const chart::ChartLayout layout = draw(measured({}, false), 2, NarrowWidth, 280);
    const std::string note = "Noch keine Messwerte: „Messwert übernehmen“ trägt sie ein.";
    const auto first =
        std::find_if(painter.shapes.begin(), painter.shapes.end(), [](const Shape& s) {
            return s.kind == Kind::Text && s.text.starts_with("Noch keine");
        });
    ASSERT_NE(first, painter.shapes.end());
    ASSERT_NE(first, painter.shapes.begin());
    // The note's box is filled just before its lines are written; they are the last texts.
    const Shape& box = *(first - 1);
    ASSERT_EQ(box.kind, Kind::Rect);
    std::string joined;
    std::vector<Shape> lines(first, painter.shapes.end());
    for (const Shape& line : lines)
        joined += (joined.empty() ? "" : " ") + line.text;
    EXPECT_EQ(joined, note);
    ASSERT_GE(lines.size(), 2U);
    ASSERT_EQ(layout.Notes.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const vcl::TRectF& placed = layout.Notes[i];
        EXPECT_GE(placed.left, layout.Plot.left) << lines[i].text;
        EXPECT_LE(placed.left + placed.width, layout.Plot.left + layout.Plot.width);
        EXPECT_GE(placed.left, box.points[0].x);
        EXPECT_LE(placed.left + placed.width, box.points[1].x);
        if (i > 0)
            EXPECT_GT(lines[i].points[0].y, lines[i - 1].points[0].y);
    }
    EXPECT_GE(box.points[0].x, layout.Plot.left);
    EXPECT_LE(box.points[1].x, layout.Plot.left + layout.Plot.width);
    EXPECT_LT(box.points[0].y, lines.front().points[0].y - 12);
    EXPECT_GT(box.points[1].y, lines.back().points[0].y);

    // As wide as the desktop's chart, whose plot it fits, one line.
    draw(measured({}, false), 1, 800, ChartHeight);
    EXPECT_TRUE(painter.HasText(note));
}

class RotationChartScale : public RotationChartTest, public testing::WithParamInterface<double> {};

// Axes, ticks, grid and frames are hairlines across or along the axes; each must cover whole
// device pixels, or it would be smeared grey over two.
TEST_P(RotationChartScale, StraightHairlinesLieOnWholeDevicePixels) {
    const double scale = GetParam();
    // A small chart: the browser build's tests run in little memory.
    draw(measured({5, 20, 40}, true), scale, 330, 260);
    const double hairline = std::max(1.0, std::round(scale)) / scale;
    int checked = 0;
    for (const Shape& shape : painter.shapes) {
        if (shape.kind != Kind::Path || !shape.stroke ||
            std::fabs(shape.stroke->Width - hairline) > 1e-9)
            continue;
        const long width = std::lround(hairline * scale);
        for (std::size_t i = 1; i < shape.points.size(); ++i) {
            const vcl::TPointF a = shape.points[i - 1];
            const vcl::TPointF b = shape.points[i];
            const bool vertical = std::fabs(a.x - b.x) < 1e-9;
            const bool horizontal = std::fabs(a.y - b.y) < 1e-9;
            ASSERT_TRUE(vertical || horizontal) << "a slanted hairline";
            const double across = (vertical ? a.x : a.y) * scale;
            const double offset = across - std::floor(across);
            EXPECT_NEAR(offset, width % 2 == 1 ? 0.5 : 0.0, 1e-6)
                << (vertical ? "x " : "y ") << across << " at scale " << scale;
            ++checked;
        }
    }
    EXPECT_GT(checked, 40);
}

INSTANTIATE_TEST_SUITE_P(Scales, RotationChartScale, testing::Values(1.0, 1.25, 1.5, 2.0, 3.0));

TEST(KeplerEdge, IsTheTablePositionNearestTheVisibleDiscsEdgeOnTheSkyPicture) {
    // The visible disc spans about columns 290..515 of the sky picture.
    namespace sky = geometry::sky;
    const auto leftEdge = static_cast<double>((sky::CentreColumn - 290) / sky::PixelsPerArcmin);
    const auto rightEdge = static_cast<double>((515 - sky::CentreColumn) / sky::PixelsPerArcmin);
    for (const double edge : {leftEdge, rightEdge}) {
        int nearest = model::FirstPosition;
        for (int p = model::FirstPosition; p < model::CentrePosition; ++p)
            if (std::fabs(model::RotationTable[p].AngleArcmin - edge) <
                std::fabs(model::RotationTable[nearest].AngleArcmin - edge))
                nearest = p;
        EXPECT_EQ(nearest, model::StartGalaxy().VisibleEdgePosition) << edge << " arcminutes";
    }
}

} // namespace

namespace {

TEST_F(RotationChartTest, TheStudentsValuesHaveTheirOwnMarkerEvenWhileTheProgramsAreHidden) {
    model::MeasurementLog log;
    log.Record(16);
    log.SetStudentVelocity(0, 120);
    chart::ChartContent content;
    content.Points = model::RotationCurvePoints(log);
    content.StudentPoints = model::StudentCurvePoints(log);
    content.SpeedsHidden = true;
    draw(content);
    std::vector<Shape> diamonds;
    for (const Shape& shape : painter.shapes)
        if (shape.kind == Kind::Path && shape.fill == chart::StudentColour)
            diamonds.push_back(shape);
    ASSERT_EQ(diamonds.size(), 2U) << "the point and its legend entry";
    double x = 0;
    double y = 0;
    for (const vcl::TPointF& corner : diamonds[0].points) {
        x += corner.x / 4;
        y += corner.y / 4;
    }
    EXPECT_NEAR(x, frame.X(model::VisibleDiscEdge(model::StartGalaxy()).RadiusKpc), 1e-9);
    EXPECT_NEAR(y, frame.Y(120), 1e-9);
    EXPECT_TRUE(painter.HasText("eigene Werte"));
    EXPECT_FALSE(painter.HasText("linke Seite (v > 0)")) << "no legend for hidden points";
    for (const Shape& shape : painter.shapes)
        EXPECT_NE(shape.kind, Kind::Ellipse) << "the program's point stays hidden";
}

} // namespace

namespace {

// Every position recorded, and the students' own values, right and wrong, on a few.
model::MeasurementLog FullLog() {
    model::MeasurementLog log;
    for (int p = model::FirstPosition; p <= 57; ++p)
        log.Record(p);
    const auto own = [&log](std::size_t row, double v) { log.SetStudentVelocity(row, v); };
    own(3, 150);
    own(10, 40); // wrong, low in the plot
    own(20, -90);
    own(45, -160);
    return log;
}

chart::ChartContent LogChart(chart::ChartQuantity quantity) {
    const model::MeasurementLog log = FullLog();
    chart::ChartContent content;
    content.Points = model::RotationCurvePoints(log);
    content.StudentPoints = model::StudentCurvePoints(log);
    content.Kepler = model::VisibleDiscEdge(model::StartGalaxy());
    content.Quantity = quantity;
    content.Score = "Prüfung: 3 von 4 richtig";
    content.DecimalSeparator = ",";
    return content;
}

chart::ChartContent MassModelChart() {
    const pages::FormState state;
    return mass_page::ChartContentFor(state, FullLog(), ",");
}

struct LayoutCase {
    const char* name;
    chart::ChartContent content;
    // The chart as the desktop draws it; a phone gets it as wide as its screen.
    double designWidth;
    double designHeight;
};

// Legend, score and notes keep clear of the data: on the desktop, and laid out for a phone's
// width (a screen of 360, 390 and 412 pixels less the page's margins), where the legend goes
// below the plot and every label is at least 14 px. Checked from where the drawing says it put
// them.
TEST_F(RotationChartTest, LetteringKeepsClearOfTheDataAtEveryWidth) {
    const std::vector<LayoutCase> cases = {
        {"speed", LogChart(chart::ChartQuantity::Speed), 453, 480},
        {"enclosed mass", LogChart(chart::ChartQuantity::Mass), 453, 480},
        {"mass model", MassModelChart(), 620, 480},
    };
    for (const LayoutCase& c : cases) {
        for (const double width : {c.designWidth, 344.0, 374.0, 396.0}) {
            const double height = chart::ChartHeightFor(width, c.designWidth, c.designHeight);
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width) + " × " +
                         std::to_string(height));
            const chart::ChartLayout layout = draw(c.content, 2, width, height);
            ASSERT_FALSE(layout.DataPoints.empty());
            ASSERT_TRUE(layout.Legend.has_value());
            for (const vcl::TRectF& point : layout.DataPoints)
                EXPECT_FALSE(chart::Overlap(*layout.Legend, point))
                    << "legend over the point at " << point.left << ", " << point.top;
            const auto inside = [&](const vcl::TRectF& box) {
                return box.left >= 0 && box.top >= 0 && box.left + box.width <= width &&
                       box.top + box.height <= height;
            };
            EXPECT_TRUE(inside(*layout.Legend));
            if (!c.content.Score.empty()) {
                ASSERT_TRUE(layout.Score.has_value());
                EXPECT_TRUE(inside(*layout.Score));
                EXPECT_LE(layout.Score->top + layout.Score->height, layout.Plot.top)
                    << "the score's line clear of the plot's top frame";
            }
            ASSERT_FALSE(layout.Notes.empty()) << "the disc's edge or the source";
            for (const vcl::TRectF& note : layout.Notes) {
                EXPECT_TRUE(inside(note))
                    << "a note cut at " << note.left << " .. " << note.left + note.width;
                for (const vcl::TRectF& point : layout.DataPoints)
                    EXPECT_FALSE(chart::Overlap(note, point));
            }
            if (width < chart::CompactBelowWidth) {
                EXPECT_GE(layout.Legend->top, layout.Plot.top + layout.Plot.height)
                    << "below the plot";
                EXPECT_GE(layout.SmallestTextPx, 14);
                for (const Shape& shape : painter.shapes) {
                    if (shape.kind == Kind::Text) {
                        EXPECT_GE(shape.textSize, 14) << shape.text;
                    }
                }
                EXPECT_GT(layout.Plot.height, 0.6 * layout.Plot.width) << "room for the plot";
            }
        }
    }
}

// The desktop keeps its legend inside the plot, and its lettering's sizes.
TEST_F(RotationChartTest, TheDesktopsChartKeepsItsLegendInsideThePlot) {
    const chart::ChartLayout layout = draw(measured({10, 20, 30, 40, 50}, true));
    ASSERT_TRUE(layout.Legend.has_value());
    EXPECT_GE(layout.Legend->left, layout.Plot.left);
    EXPECT_LE(layout.Legend->top + layout.Legend->height, layout.Plot.top + layout.Plot.height);
    EXPECT_EQ(layout.SmallestTextPx, 12);
    EXPECT_EQ(layout.Plot.top, 34) << "no band above the plot without a score";
}

} // namespace
