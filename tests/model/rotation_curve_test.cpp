// The chart's data: the measured points as magnitudes with their side, and the Kepler
// expectation from the edge of the visible disc.
#include "model/kepler_expectation.h"
#include "model/number_format.h"
#include "model/rotation_curve.h"
#include "model/rotation_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class RotationCurveTest : public testing::Test {
protected:
};

TEST_F(RotationCurveTest, PointsAreMagnitudesWithTheirSide) {
    model::MeasurementLog log;
    for (const int position : {42, 29, 16})
        log.Record(position);
    const auto points = model::RotationCurvePoints(log);
    ASSERT_EQ(points.size(), 3U);
    EXPECT_EQ(points[0].Side, model::GalaxySide::Right);
    EXPECT_EQ(points[1].Side, model::GalaxySide::Centre);
    EXPECT_EQ(points[2].Side, model::GalaxySide::Left);
    // The table holds -157 for position 42; the point takes the magnitude and keeps the direction
    // in Side.
    EXPECT_EQ(points[0].SpeedKms, 157);
    EXPECT_EQ(points[0].RadiusKpc, points[2].RadiusKpc) << "mirror positions meet in the chart";
    EXPECT_EQ(points[1].RadiusKpc, 0);
    EXPECT_EQ(points[1].SpeedKms, 0);
}

TEST_F(RotationCurveTest, TheKeplerRadiusIsThreeAndAHalfArcminutes) {
    EXPECT_EQ(model::RotationTable[model::StartGalaxy().VisibleEdgePosition].AngleArcmin, 3.5);
    const model::KeplerReference edge = model::VisibleDiscEdge(model::StartGalaxy());
    // tan(3.5 arcminutes) * 9200 is about 9.3666. Comparing the text leaves only the two displayed
    // decimals to matter.
    EXPECT_EQ(model::FormatFixed(edge.RadiusKpc, 5, 2, "."), "9.37");
    EXPECT_EQ(edge.SpeedKms, 157);
}

TEST_F(RotationCurveTest, KeplerSpeedFallsWithTheRootOfTheDistance) {
    const model::KeplerReference edge = model::VisibleDiscEdge(model::StartGalaxy());
    EXPECT_DOUBLE_EQ(model::KeplerSpeedKms(edge, edge.RadiusKpc), 157);
    // The speed is 157 * sqrt(r0 / r): 157 / sqrt(2) = 111.0158 at twice the radius and 157 / 2 =
    // 78.5 at four times.
    EXPECT_NEAR(model::KeplerSpeedKms(edge, 2 * edge.RadiusKpc), 111.0158, 1e-4);
    EXPECT_NEAR(model::KeplerSpeedKms(edge, 4 * edge.RadiusKpc), 78.5, 1e-12);
    // At the outermost measurement, 29.44 kpc, the measured speed is 149 km/s: almost twice.
    EXPECT_NEAR(model::KeplerSpeedKms(edge, 29.44), 88.6, 0.05);
}

} // namespace

namespace {

TEST(StudentCurve, UsesTheStudentsValuesAndTheirEdge) {
    model::MeasurementLog log;
    for (const int position : {42, 29, 16, 10})
        log.Record(position);
    // Recording a position is not enough: a row gives a point only once a student velocity is set
    // for it.
    EXPECT_TRUE(model::StudentCurvePoints(log).empty());
    EXPECT_FALSE(model::StudentDiscEdge(log)) << "no line without the students' v(r0)";

    // Rows run from the right end to the left: 42, 29, 16, 10.
    log.SetStudentVelocity(0, -150);
    // Row 0 is position 42, the mirror of the edge position 16 (58 - 16). While position 16 has no
    // student value, the mirror's serves as the edge speed, as a magnitude at the same radius.
    const auto mirrored = model::StudentDiscEdge(log);
    ASSERT_TRUE(mirrored);
    EXPECT_EQ(mirrored->SpeedKms, 150);
    EXPECT_EQ(mirrored->RadiusKpc, model::VisibleDiscEdge(model::StartGalaxy()).RadiusKpc);

    log.SetStudentVelocity(2, 160);
    log.SetStudentVelocity(3, -80);
    // Row 2 is position 16 itself. Its 160 replaces the mirror's 150, although row 0 still holds
    // its value.
    EXPECT_EQ(model::StudentDiscEdge(log)->SpeedKms, 160) << "the edge's own side comes first";
    const auto points = model::StudentCurvePoints(log);
    // Four rows but three points: row 1, the centre, has no student value and is left out. Hence
    // points[2] belongs to row 3.
    ASSERT_EQ(points.size(), 3U);
    EXPECT_EQ(points[0].SpeedKms, 150);
    EXPECT_EQ(points[0].Side, model::GalaxySide::Right);
    EXPECT_EQ(points[2].SpeedKms, 80) << "a magnitude, as the program's points";
    EXPECT_EQ(points[2].RadiusKpc, std::fabs(log.Rows()[3].Quantities.RingDistanceKpc));
}

} // namespace
