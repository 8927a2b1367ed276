#include "model/observed_quantities.h"
#include "model/rotation_table.h"
#include "tests/model/expect_debug_death.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>

namespace {

using ObservedQuantitiesTest = ::testing::Test;

struct Texts {
    int position;
    const char* angle;
    const char* distance;
    const char* velocity;
    const char* frequency;
};

void PrintTo(const Texts& row, std::ostream* os) {
    *os << "position " << row.position;
}

// Written with "."; the edges of the galaxy, the fastest rotation, the initial position, both
// sides of the centre and the centre itself.
constexpr auto TellingPositions = std::to_array<Texts>({
    {1, "11.00", "29.44", "149", "1421.069"},
    {16, "3.50", "9.37", "157", "1421.105"},
    {18, "2.75", "7.36", "155", "1421.096"},
    {24, "1.25", "3.35", "134", "1421.002"},
    {28, "0.25", "0.67", "55", "1420.651"},
    {29, "0.00", "0.00", "0", "1420.406"},
    {30, "-0.25", "-0.67", "-55", "1420.161"},
    {31, "-0.50", "-1.34", "-92", "1419.997"},
    {42, "-3.50", "-9.37", "-157", "1419.707"},
    {57, "-11.00", "-29.44", "-149", "1419.743"},
});

std::string WithSeparator(std::string text, const std::string& separator) {
    const auto point = text.find('.');
    if (point != std::string::npos) {
        text.replace(point, 1, separator);
    }
    return text;
}

class DisplayTextTest : public ObservedQuantitiesTest,
                        public ::testing::WithParamInterface<std::tuple<Texts, const char*>> {};

TEST_P(DisplayTextTest, ShowsTheReadings) {
    const auto& [row, separator] = GetParam();
    const model::ObservedTexts texts =
        model::FormatObservedQuantities(model::ComputeObservedQuantities(row.position), separator);
    EXPECT_EQ(texts.Angle, WithSeparator(row.angle, separator));
    EXPECT_EQ(texts.Distance, WithSeparator(row.distance, separator));
    EXPECT_EQ(texts.Velocity, WithSeparator(row.velocity, separator));
    EXPECT_EQ(texts.Frequency, WithSeparator(row.frequency, separator));
}

INSTANTIATE_TEST_SUITE_P(TellingPositions, DisplayTextTest,
                         ::testing::Combine(::testing::ValuesIn(TellingPositions),
                                            ::testing::Values(".", ",")),
                         [](const auto& info) {
                             const Texts& row = std::get<0>(info.param);
                             const std::string separator = std::get<1>(info.param);
                             return "Position" + std::to_string(row.position) +
                                    (separator == "." ? "Point" : "Comma");
                         });

TEST_F(ObservedQuantitiesTest, ReadingsCarryTheTableEntry) {
    for (int p = model::FirstPosition; p <= model::LastPosition; ++p) {
        SCOPED_TRACE(p);
        const model::ObservedQuantities q = model::ComputeObservedQuantities(p);
        EXPECT_EQ(q.AngleArcmin, model::RotationTable[p].AngleArcmin);
        EXPECT_EQ(q.VelocityKms, model::RotationTable[p].VelocityKms);
    }
}

// A mirror shows the texts of its position with a minus sign added, and a frequency as far
// below the rest frequency as the position's lies above it.
TEST_F(ObservedQuantitiesTest, MirrorShowsNegatedTexts) {
    for (int p = model::FirstPosition; p < 29; ++p) {
        SCOPED_TRACE(p);
        const model::ObservedQuantities left = model::ComputeObservedQuantities(p);
        const model::ObservedQuantities right = model::ComputeObservedQuantities(58 - p);
        const model::ObservedTexts leftTexts = model::FormatObservedQuantities(left, ",");
        const model::ObservedTexts rightTexts = model::FormatObservedQuantities(right, ",");
        EXPECT_EQ(rightTexts.Angle, "-" + leftTexts.Angle);
        EXPECT_EQ(rightTexts.Distance, "-" + leftTexts.Distance);
        EXPECT_EQ(rightTexts.Velocity, "-" + leftTexts.Velocity);
        EXPECT_NEAR(left.LineFrequencyMHz - 1420.406, 1420.406 - right.LineFrequencyMHz, 1e-9);
        EXPECT_GT(left.LineFrequencyMHz, 1420.406);
    }
}

// Checked against the formulas in plain double arithmetic: the texts must lie within half a
// unit of their last digit of the true value.
TEST_F(ObservedQuantitiesTest, TextsAgreeWithTheGeometryAndTheDopplerShift) {
    const double pi = std::acos(-1.0);
    for (int p = model::FirstPosition; p <= model::LastPosition; ++p) {
        SCOPED_TRACE(p);
        const model::MeasurementPoint& point = model::RotationTable[p];
        const double distance = std::tan(point.AngleArcmin / 60 * pi / 180) * 9200;
        const double frequency = 1420.406 * (1 + 0.94 * point.VelocityKms / 300000);
        const model::ObservedTexts texts =
            model::FormatObservedQuantities(model::ComputeObservedQuantities(p), ".");
        EXPECT_NEAR(std::stod(texts.Distance), distance, 0.005);
        EXPECT_NEAR(std::stod(texts.Frequency), frequency, 0.0005);
        EXPECT_EQ(texts.Distance.size() - texts.Distance.find('.'), 3U);
        EXPECT_EQ(texts.Frequency.size() - texts.Frequency.find('.'), 4U);
    }
}

TEST_F(ObservedQuantitiesTest, CentreShowsTheRestFrequencyAndNoNegativeZero) {
    const model::ObservedQuantities centre = model::ComputeObservedQuantities(29);
    EXPECT_EQ(centre.RingDistanceKpc, 0);
    EXPECT_EQ(centre.LineFrequencyMHz, 1420.406);
    const model::ObservedTexts texts = model::FormatObservedQuantities(centre, ".");
    EXPECT_EQ(texts.Distance, "0.00");
    EXPECT_EQ(texts.Angle, "0.00");
}

// Distances right of the centre are negative, like their angles.
TEST_F(ObservedQuantitiesTest, DistanceHasTheSignOfTheAngle) {
    for (int p = model::FirstPosition; p <= model::LastPosition; ++p) {
        SCOPED_TRACE(p);
        const model::ObservedQuantities q = model::ComputeObservedQuantities(p);
        EXPECT_EQ(q.RingDistanceKpc > 0, q.AngleArcmin > 0);
        EXPECT_EQ(q.RingDistanceKpc < 0, q.AngleArcmin < 0);
    }
}

struct OutOfRange {
    int position;
    int nearest;
};

void PrintTo(const OutOfRange& c, std::ostream* os) {
    *os << "position " << c.position;
}

class ObservedOutOfRangeTest : public ObservedQuantitiesTest,
                               public ::testing::WithParamInterface<OutOfRange> {};

// Asserts in debug builds; otherwise the readings of the nearest valid position.
TEST_P(ObservedOutOfRangeTest, UsesTheNearestPosition) {
    const OutOfRange c = GetParam();
    EXPECT_DEBUG_DEATH_OR_RUN(
        {
            const model::ObservedQuantities q = model::ComputeObservedQuantities(c.position);
            const model::ObservedQuantities expected = model::ComputeObservedQuantities(c.nearest);
            EXPECT_EQ(q.AngleArcmin, expected.AngleArcmin);
            EXPECT_EQ(q.VelocityKms, expected.VelocityKms);
            EXPECT_EQ(q.RingDistanceKpc, expected.RingDistanceKpc);
            EXPECT_EQ(q.LineFrequencyMHz, expected.LineFrequencyMHz);
        },
        "outside 1..57");
}

INSTANTIATE_TEST_SUITE_P(Positions, ObservedOutOfRangeTest,
                         ::testing::Values(OutOfRange{0, 1}, OutOfRange{INT_MIN, 1},
                                           OutOfRange{58, 57}, OutOfRange{INT_MAX, 57}));

} // namespace
