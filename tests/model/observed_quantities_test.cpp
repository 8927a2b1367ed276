/*
 * Checks how a position of the rotation table becomes readings and then display texts:
 * ComputeObservedQuantities turns the start galaxy and a position into numbers, and
 * FormatObservedQuantities writes them with a chosen decimal separator. The results are held
 * against golden texts at ten selected positions, the rotation table itself, and the formulas
 * recomputed here in doubles. Further tests cover the mirror symmetry about position 29, the
 * signs, and positions outside 1..57.
 */
#include "model/observed_quantities.h"
#include "model/rotation_table.h"
#include "tests/model/expect_debug_death.h"

#include <golden_readings.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>

namespace {

using ObservedQuantitiesTest = ::testing::Test;

// The edges of the galaxy, the fastest rotation, the initial position, both sides of the centre
// and the centre itself; their texts are in the golden table.
constexpr auto TellingPositions = std::to_array<int>({1, 16, 18, 24, 28, 29, 30, 31, 42, 57});

// A separator and the golden table's texts written with it.
struct Notation {
    const char* separator;
    // Selects the golden texts together with the position. It has to name a locale that writes the
    // separator above, or the comparison fails on punctuation alone.
    const char* locale;
};

class DisplayTextTest : public ObservedQuantitiesTest,
                        public ::testing::WithParamInterface<std::tuple<int, Notation>> {};

TEST_P(DisplayTextTest, ShowsTheReadings) {
    const auto& [position, notation] = GetParam();
    const golden::Readings& expected = golden::At(position, notation.locale);
    const model::ObservedTexts texts = model::FormatObservedQuantities(
        model::ComputeObservedQuantities(model::StartGalaxy(), position), notation.separator);
    // Edit1 to Edit4 hold angle, distance, velocity and frequency in that order. Strings are
    // compared, so padding zeros, sign and separator count as much as the value.
    EXPECT_EQ(texts.Angle, expected.Edit1);
    EXPECT_EQ(texts.Distance, expected.Edit2);
    EXPECT_EQ(texts.Velocity, expected.Edit3);
    EXPECT_EQ(texts.Frequency, expected.Edit4);
}

// Ten positions times two notations give 20 tests. The names are spelled out, for example
// Position16Comma, because GoogleTest takes only letters, digits and underscores there and needs
// unique names.
INSTANTIATE_TEST_SUITE_P(TellingPositions, DisplayTextTest,
                         ::testing::Combine(::testing::ValuesIn(TellingPositions),
                                            ::testing::Values(Notation{".", "en"},
                                                              Notation{",", "de"})),
                         [](const auto& info) {
                             const std::string separator = std::get<1>(info.param).separator;
                             return "Position" + std::to_string(std::get<0>(info.param)) +
                                    (separator == "." ? "Point" : "Comma");
                         });

TEST_F(ObservedQuantitiesTest, ReadingsCarryTheTableEntry) {
    for (int p = model::FirstPosition; p <= model::LastPosition; ++p) {
        SCOPED_TRACE(p);
        const model::ObservedQuantities q =
            model::ComputeObservedQuantities(model::StartGalaxy(), p);
        EXPECT_EQ(q.AngleArcmin, model::RotationTable[p].AngleArcmin);
        EXPECT_EQ(q.VelocityKms, model::RotationTable[p].VelocityKms);
    }
}

// A mirror shows the texts of its position with a minus sign added, and a frequency as far
// below the rest frequency as the position's lies above it.
TEST_F(ObservedQuantitiesTest, MirrorShowsNegatedTexts) {
    // Stops before 29, which is its own mirror (58 - 29): its angle and distance read "0.00"
    // without a minus sign, so the prefix rule does not hold there.
    for (int p = model::FirstPosition; p < 29; ++p) {
        SCOPED_TRACE(p);
        const model::ObservedQuantities left =
            model::ComputeObservedQuantities(model::StartGalaxy(), p);
        const model::ObservedQuantities right =
            model::ComputeObservedQuantities(model::StartGalaxy(), 58 - p);
        const model::ObservedTexts leftTexts = model::FormatObservedQuantities(left, ",");
        const model::ObservedTexts rightTexts = model::FormatObservedQuantities(right, ",");
        // Relies on rounding that is symmetric about zero: 0.125 gives 0.13 and -0.125 gives
        // -0.13. Rounding ties towards plus infinity would break such pairs.
        EXPECT_EQ(rightTexts.Angle, "-" + leftTexts.Angle);
        EXPECT_EQ(rightTexts.Distance, "-" + leftTexts.Distance);
        EXPECT_EQ(rightTexts.Velocity, "-" + leftTexts.Velocity);
        // The tolerance absorbs the rounding of doubles near 1420, about 1e-13, and stays far
        // below the last displayed digit.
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
        // Arcminutes to degrees to radians, then the tangent times 9200. Position 16: 3.5 / 60 *
        // pi / 180 is about 0.0010181, giving 9.3666, shown as 9.37.
        const double distance = std::tan(point.AngleArcmin / 60 * pi / 180) * 9200;
        // For a velocity of 155 the factor is 1 + 145.7 / 300000, so 1420.406 becomes about
        // 1421.0958, shown as 1421.096.
        const double frequency = 1420.406 * (1 + 0.94 * point.VelocityKms / 300000);
        const model::ObservedTexts texts = model::FormatObservedQuantities(
            model::ComputeObservedQuantities(model::StartGalaxy(), p), ".");
        EXPECT_NEAR(std::stod(texts.Distance), distance, 0.005);
        EXPECT_NEAR(std::stod(texts.Frequency), frequency, 0.0005);
        // Counts the point and what follows it: 9.37 has size 4 and its point at index 1, leaving
        // 3, so two decimals. Without this check a text with extra digits would also meet the
        // tolerances above.
        EXPECT_EQ(texts.Distance.size() - texts.Distance.find('.'), 3U);
        EXPECT_EQ(texts.Frequency.size() - texts.Frequency.find('.'), 4U);
    }
}

TEST_F(ObservedQuantitiesTest, CentreShowsTheRestFrequencyAndNoNegativeZero) {
    const model::ObservedQuantities centre =
        model::ComputeObservedQuantities(model::StartGalaxy(), 29);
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
        const model::ObservedQuantities q =
            model::ComputeObservedQuantities(model::StartGalaxy(), p);
        // At the centre the angle is 0, so both comparisons demand false and a distance of either
        // sign fails.
        EXPECT_EQ(q.RingDistanceKpc > 0, q.AngleArcmin > 0);
        EXPECT_EQ(q.RingDistanceKpc < 0, q.AngleArcmin < 0);
    }
}

struct OutOfRange {
    int position;
    int nearest;
};

// GoogleTest finds this through the argument's type, so it has to stay in the namespace of
// OutOfRange. Without it a failure would show the parameter as raw bytes.
void PrintTo(const OutOfRange& c, std::ostream* os) {
    *os << "position " << c.position;
}

class ObservedOutOfRangeTest : public ObservedQuantitiesTest,
                               public ::testing::WithParamInterface<OutOfRange> {};

// Asserts in debug builds; otherwise the readings of the nearest valid position.
TEST_P(ObservedOutOfRangeTest, UsesTheNearestPosition) {
    const OutOfRange c = GetParam();
    // The expected readings come from the same function at the nearest end, so this checks the
    // limiting of the position and not the values.
    EXPECT_DEBUG_DEATH_OR_RUN(
        {
            const model::ObservedQuantities q =
                model::ComputeObservedQuantities(model::StartGalaxy(), c.position);
            const model::ObservedQuantities expected =
                model::ComputeObservedQuantities(model::StartGalaxy(), c.nearest);
            EXPECT_EQ(q.AngleArcmin, expected.AngleArcmin);
            EXPECT_EQ(q.VelocityKms, expected.VelocityKms);
            EXPECT_EQ(q.RingDistanceKpc, expected.RingDistanceKpc);
            EXPECT_EQ(q.LineFrequencyMHz, expected.LineFrequencyMHz);
        },
        "outside 1..57");
}

// 0 and 58 lie one step outside. INT_MIN and INT_MAX leave no room for arithmetic such as position
// - 1 or position + 1 before the range is applied.
INSTANTIATE_TEST_SUITE_P(Positions, ObservedOutOfRangeTest,
                         ::testing::Values(OutOfRange{0, 1}, OutOfRange{INT_MIN, 1},
                                           OutOfRange{58, 57}, OutOfRange{INT_MAX, 57}));

} // namespace
