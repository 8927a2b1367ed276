/*
 * Checks the table of angles and velocities over positions 1..57 against a literal copy of its
 * left half. The right half follows from the mirror rule, position 58 - p holding the negated
 * values of p, so the 29 rows written here cover the whole table. Further tests look at the angle
 * spacing, the fastest rotation, a second table made by Build, and indexing outside the range. The
 * table is a compile-time constant, so the tests share it without affecting one another.
 */
#include "model/rotation_table.h"
#include "tests/model/expect_debug_death.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <ostream>

namespace {

using RotationTableTest = ::testing::Test;

struct Row {
    int position;
    double angleArcmin;
    double velocityKms;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << "position " << row.position;
}

// The published rotation curve of the left half, centre included.
constexpr auto LeftHalf = std::to_array<Row>({
    {1, 11, 149},    {2, 10.5, 150},  {3, 10, 150},    {4, 9.5, 149},   {5, 9, 148},
    {6, 8.5, 148},   {7, 8, 147},     {8, 7.5, 146},   {9, 7, 148},     {10, 6.5, 149},
    {11, 6, 150},    {12, 5.5, 153},  {13, 5, 154},    {14, 4.5, 153},  {15, 4, 153},
    {16, 3.5, 157},  {17, 3, 156},    {18, 2.75, 155}, {19, 2.5, 152},  {20, 2.25, 148},
    {21, 2, 147},    {22, 1.75, 145}, {23, 1.5, 142},  {24, 1.25, 134}, {25, 1, 123},
    {26, 0.75, 110}, {27, 0.5, 92},   {28, 0.25, 55},  {29, 0, 0},
});

class RotationTableRowTest : public RotationTableTest, public ::testing::WithParamInterface<Row> {};

TEST_P(RotationTableRowTest, HoldsTheCurveValue) {
    const Row row = GetParam();
    // Exact comparison works because the angles are multiples of 0.25 and the velocities whole
    // numbers, which a double holds without rounding.
    EXPECT_EQ(model::RotationTable[row.position].AngleArcmin, row.angleArcmin);
    EXPECT_EQ(model::RotationTable[row.position].VelocityKms, row.velocityKms);
}

TEST_P(RotationTableRowTest, MirrorHoldsTheNegatedValue) {
    const Row row = GetParam();
    // 1 pairs with 57 and 28 with 30. The centre, 29, pairs with itself and still passes, because
    // -0.0 == 0.0.
    const int mirror = 58 - row.position;
    EXPECT_EQ(model::RotationTable[mirror].AngleArcmin, -row.angleArcmin);
    EXPECT_EQ(model::RotationTable[mirror].VelocityKms, -row.velocityKms);
}

INSTANTIATE_TEST_SUITE_P(LeftHalf, RotationTableRowTest, ::testing::ValuesIn(LeftHalf),
                         [](const auto& info) {
                             return "Position" + std::to_string(info.param.position);
                         });

TEST_F(RotationTableTest, PositionConstantsSpanTheTable) {
    EXPECT_EQ(model::FirstPosition, 1);
    EXPECT_EQ(model::LastPosition, 57);
    EXPECT_EQ(model::RotationTable[model::FirstPosition].AngleArcmin, 11);
    EXPECT_EQ(model::RotationTable[model::LastPosition].AngleArcmin, -11);
}

TEST_F(RotationTableTest, CentreIsPositiveZero) {
    const model::MeasurementPoint& centre = model::RotationTable[29];
    EXPECT_EQ(centre.AngleArcmin, 0);
    EXPECT_EQ(centre.VelocityKms, 0);
    // EXPECT_EQ cannot tell -0.0 from 0.0, so the sign bit is read. Negating the centre along with
    // the right half would leave -0.0 here.
    EXPECT_FALSE(std::signbit(centre.AngleArcmin));
    EXPECT_FALSE(std::signbit(centre.VelocityKms));
}

TEST_F(RotationTableTest, MirrorsAreExactNegativesOverTheRightHalf) {
    // Compares the table with itself, so the symmetry is checked without relying on the literals
    // in LeftHalf.
    for (int k = 30; k <= 57; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(model::RotationTable[k].AngleArcmin, -model::RotationTable[58 - k].AngleArcmin);
        EXPECT_EQ(model::RotationTable[k].VelocityKms, -model::RotationTable[58 - k].VelocityKms);
    }
}

// Quarter arcminutes in the central region (3 .. -3), half arcminutes further out.
TEST_F(RotationTableTest, AngleFallsInTheMeasuringSpacing) {
    // Ends at 56 because the body reads p + 1.
    for (int p = 1; p < 57; ++p) {
        SCOPED_TRACE(p);
        const double here = model::RotationTable[p].AngleArcmin;
        const double next = model::RotationTable[p + 1].AngleArcmin;
        // Both ends must lie within 3: the step from 3.5 to 3 (positions 16 to 17) is still 0.5,
        // and the one from 3 to 2.75 is the first of 0.25.
        const bool central = std::fabs(here) <= 3 && std::fabs(next) <= 3;
        EXPECT_EQ(here - next, central ? 0.25 : 0.5);
    }
}

TEST_F(RotationTableTest, FastestRotationIsAtThreeAndAHalfArcminutes) {
    double fastest = 0;
    for (int p = 1; p <= 57; ++p) {
        // Velocities right of the centre are negative, so the magnitude is compared.
        fastest = std::fmax(fastest, std::fabs(model::RotationTable[p].VelocityKms));
    }
    EXPECT_EQ(fastest, 157);
    EXPECT_EQ(model::RotationTable[16].VelocityKms, 157);
    EXPECT_EQ(model::RotationTable[42].VelocityKms, -157);
}

// The static_asserts compile only while the table and its indexing are constant expressions;
// making either depend on run-time data breaks the build.
TEST_F(RotationTableTest, BuildingAgainGivesTheSameContents) {
    // The compiler builds the table; its contents are known before the program runs.
    static_assert(model::RotationTable[16].VelocityKms == 157);
    static_assert(model::RotationTable[42].VelocityKms == -157);
    // A second object, compared with the literals and not just with the first table, so two
    // equally wrong tables would not pass.
    const model::RotationTableData again = model::RotationTableData::Build();
    for (const Row& row : LeftHalf) {
        EXPECT_EQ(again[row.position].VelocityKms, row.velocityKms);
        EXPECT_EQ(again[58 - row.position].VelocityKms, -row.velocityKms);
        EXPECT_EQ(model::RotationTable[row.position].VelocityKms, row.velocityKms);
        EXPECT_EQ(model::RotationTable[58 - row.position].VelocityKms, -row.velocityKms);
    }
}

// A position outside 1..57 asserts in debug builds and reads the nearest end otherwise.
struct OutOfRange {
    int position;
    int nearest;
};

void PrintTo(const OutOfRange& c, std::ostream* os) {
    *os << "position " << c.position;
}

class RotationTableOutOfRangeTest : public RotationTableTest,
                                    public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(RotationTableOutOfRangeTest, NeverReadsOutsideTheTable) {
    const OutOfRange c = GetParam();
    // Addresses are compared, not values: indexing has to return a reference to the table's own
    // entry at the nearest end, and an equal copy would fail.
    EXPECT_DEBUG_DEATH_OR_RUN(
        {
            const model::MeasurementPoint& point = model::RotationTable[c.position];
            EXPECT_EQ(&point, &model::RotationTable[c.nearest]);
        },
        "outside 1..57");
}

// INT_MIN would overflow if position - 1 were formed before the range is applied, and INT_MAX
// likewise with position + 1.
INSTANTIATE_TEST_SUITE_P(Positions, RotationTableOutOfRangeTest,
                         ::testing::Values(OutOfRange{0, 1}, OutOfRange{-1, 1},
                                           OutOfRange{INT_MIN, 1}, OutOfRange{58, 57},
                                           OutOfRange{INT_MAX, 57}));

} // namespace
