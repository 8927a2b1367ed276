// The mass model: the compiled-in table against the published file, the curves of its parts,
// χ²/N, the masses at the last radius, and the best fit against a search of the whole grid.
#include "model/mass_model.h"
#include "model/mass_model_fit.h"
#include "model/observed_quantities.h"
#include "model/published_galaxies.h"
#include "model/rotation_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The file's rows read again here, by the standard library rather than by the build's parser.
std::vector<model::PublishedRow> ReadPublishedFile() {
    std::istringstream file{std::string(model::PublishedFileText)};
    std::vector<model::PublishedRow> rows;
    for (std::string line; std::getline(file, line);) {
        // Blank lines and lines starting with "#" hold no readings; read as numbers they would
        // fail the check below.
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        model::PublishedRow row{};
        fields >> row.RadiusKpc >> row.ObservedKms >> row.ErrorKms >> row.GasKms >> row.DiscKms >>
            row.BulgeKms;
        // Fails when a line has fewer than six numbers or something else in their place. Anything
        // after the sixth number is left unread.
        EXPECT_FALSE(fields.fail()) << line;
        rows.push_back(row);
    }
    return rows;
}

// The numbers are compared exactly, because two parsers reading the same decimal text should
// arrive at the same double. The size is asserted first, since the loop indexes both tables.
TEST(MassModelData, TheCompiledTableHoldsEveryRowOfThePublishedFile) {
    const std::vector<model::PublishedRow> rows = ReadPublishedFile();
    ASSERT_EQ(rows.size(), model::PublishedRows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].RadiusKpc, model::PublishedRows[i].RadiusKpc);
        EXPECT_EQ(rows[i].ObservedKms, model::PublishedRows[i].ObservedKms);
        EXPECT_EQ(rows[i].ErrorKms, model::PublishedRows[i].ErrorKms);
        EXPECT_EQ(rows[i].GasKms, model::PublishedRows[i].GasKms);
        EXPECT_EQ(rows[i].DiscKms, model::PublishedRows[i].DiscKms);
        EXPECT_EQ(rows[i].BulgeKms, 0) << "the model has no ratio for a bulge";
    }
}

// Where a published radius, taken to 9.2 Mpc by its angle, falls on one of the program's
// measuring circles, the program's velocity is the published one.
TEST(MassModelData, AtTheProgramsDistanceTheRadiiMeetTheProgramsCircles) {
    const model::MassModelData data = model::PublishedMassModel();
    // Counts the meetings, for without a single one the comparison inside the loops would never
    // run and the test would pass empty.
    int met = 0;
    for (int position = model::FirstPosition; position < model::CentrePosition; ++position) {
        const auto observed = model::ComputeObservedQuantities(position);
        for (const model::MassModelRow& row : data)
            if (std::abs(row.RadiusKpc - observed.RingDistanceKpc) < 0.01) {
                EXPECT_EQ(row.ObservedKms, observed.VelocityKms) << "position " << position;
                ++met;
            }
    }
    EXPECT_GT(met, 0);
}

// With V² = GM/r, a mass derived from light grows with the square of the distance and the radius
// in proportion to it, so the speeds of gas and disc grow with its root. It is written out as a
// number because std::sqrt is not constexpr in the standard library of this language level.
constexpr double Scale = 0.81649658092772603; // sqrt(9.2 / 13.8)

// Row counts from 0, so 42 is the last of the 43 rows.
struct CurveCase {
    std::size_t Row;
    double PublishedRadius, PublishedGas, PublishedDisc; // the file's numbers at 13.8 Mpc
};

// Rows with the gas's negative pull, a rising and the falling part of the disc's curve.
constexpr std::array<CurveCase, 4> CurveCases = {{
    {5, 1.93, -0.05, 83.17},
    {8, 2.89, -1.43, 88.98},
    {27, 14.05, 34.48, 118.12},
    {42, 44.08, 47.84, 61.63},
}};

TEST(MassModelCurves, GasStarsVisibleHaloAndSumAtPublishedRadii) {
    const model::MassModelData data = model::PublishedMassModel();
    for (const CurveCase& c : CurveCases) {
        SCOPED_TRACE(c.PublishedRadius);
        const model::MassModelRow& row = data[c.Row];
        // Radii shrink in proportion to the distance, here to two thirds: 1.93 kpc becomes about
        // 1.287 kpc.
        const double r = c.PublishedRadius * 9.2 / 13.8;
        EXPECT_NEAR(row.RadiusKpc, r, 1e-12);
        const double gas = c.PublishedGas * Scale;
        EXPECT_NEAR(model::GasSpeedKms(row), gas, 1e-9);
        for (const double upsilon : {0.5, 2.0}) {
            // The disc's speeds are given for a ratio of 1. The mass grows with the ratio and the
            // speed with its root, so 0.5 gives a factor of about 0.707 and 2.0 one of about
            // 1.414.
            const double stars = std::sqrt(upsilon) * c.PublishedDisc * Scale;
            EXPECT_NEAR(model::StarSpeedKms(row, upsilon), stars, 1e-9);
            // The gas keeps its sign when squared, because a negative speed stands for an outward
            // pull. In row 8, -1.43 becomes about -1.168 km/s and takes about 1.36 off the sum; a
            // plain square would add it.
            const double visibleSquared = gas * std::abs(gas) + stars * stars;
            EXPECT_NEAR(model::VisibleSpeedKms(row, upsilon), std::sqrt(visibleSquared), 1e-9);
            const double coreRadius = 4.2;
            const double vInfinity = 160;
            const double halo =
                vInfinity * std::sqrt(1 - coreRadius / r * std::atan(r / coreRadius));
            EXPECT_NEAR(model::HaloSpeedKms(r, coreRadius, vInfinity), halo, 1e-9);
            EXPECT_NEAR(model::TotalSpeedKms(row, {upsilon, coreRadius, vInfinity}),
                        std::sqrt(visibleSquared + halo * halo), 1e-9);
        }
    }
}

TEST(MassModelCurves, TheHaloRisesFromNothingTowardsItsAsymptoticSpeed) {
    // At radius 0 the formula would multiply infinity by zero and give no number, so the function
    // has to return 0 there.
    EXPECT_EQ(model::HaloSpeedKms(0, 3, 150), 0);
    EXPECT_NEAR(model::HaloSpeedKms(1e6, 3, 150), 150, 0.1);
    // At the core radius the factor is sqrt(1 - π/4), about 0.463, which gives about 69.5 km/s; at
    // twice that radius it is about 100.2 km/s.
    EXPECT_LT(model::HaloSpeedKms(3, 3, 150), model::HaloSpeedKms(6, 3, 150));
}

// Reckons the sum from the file's rows with formulas of its own and uses the program's code only
// for the value under test, so a mistake in shared code cannot cancel out.
TEST(MassModelFit, ChiSquaredPerPointForKnownParameters) {
    const std::vector<model::PublishedRow> rows = ReadPublishedFile();
    for (const model::MassModelParameters p :
         {model::MassModelParameters{0.5, 5, 0}, model::MassModelParameters{1.2, 2.5, 140}}) {
        double sum = 0;
        for (const model::PublishedRow& row : rows) {
            const double r = row.RadiusKpc * 9.2 / 13.8;
            const double gas = row.GasKms * Scale;
            const double disc = row.DiscKms * Scale;
            const double halo = p.AsymptoticSpeedKms * p.AsymptoticSpeedKms *
                                (1 - p.CoreRadiusKpc / r * std::atan(r / p.CoreRadiusKpc));
            const double v2 = gas * std::abs(gas) + p.MassToLight * disc * disc + halo;
            // Where the gas pulls outwards more than the rest pulls inwards, v2 is negative. The
            // speed then takes the minus sign, as the root of a negative number would turn the
            // whole sum into NaN.
            const double v = v2 < 0 ? -std::sqrt(-v2) : std::sqrt(v2);
            sum += std::pow((v - row.ObservedKms) / row.ErrorKms, 2);
        }
        // Divided by the number of rows, not lowered by the three fitted parameters.
        EXPECT_NEAR(model::ChiSquaredPerPoint(model::PublishedMassModel(), p), sum / 43, 1e-9);
    }
}

TEST(MassModelFit, VerdictBoundaries) {
    struct Case {
        double ChiSquared;
        model::FitVerdict Verdict;
    };
    // Both limits belong to the better verdict: 2.0 is still Good and 5.0 still Fair.
    for (const Case c : {Case{0.3, model::FitVerdict::Good}, Case{2.0, model::FitVerdict::Good},
                         Case{2.01, model::FitVerdict::Fair}, Case{5.0, model::FitVerdict::Fair},
                         Case{5.01, model::FitVerdict::Poor}})
        EXPECT_EQ(model::VerdictOf(c.ChiSquared), c.Verdict) << c.ChiSquared;
}

// The optimiser's χ² is no worse than the best point of a grid over the whole ranges, at both
// distances the explanation compares.
TEST(MassModelFit, BestFitIsNoWorseThanTheGrid) {
    for (const double distance : {model::ProgramDistanceMpc, model::PublishedDistanceMpc}) {
        SCOPED_TRACE(distance);
        const model::MassModelData data = model::PublishedMassModel(distance);
        double gridBest = 1e300;
        // Whole-number counters keep rounding errors from adding up, and the 1e-9 lets the end
        // points 3.0 and 20 take part. That makes 59 × 79 × 126 = 587,286 points for each
        // distance.
        for (int i = 0; 0.1 + 0.05 * i <= 3.0 + 1e-9; ++i)
            for (int j = 0; 0.5 + 0.25 * j <= 20 + 1e-9; ++j)
                for (int k = 0; 2 * k <= 250; ++k)
                    gridBest = std::min(
                        gridBest,
                        model::ChiSquaredPerPoint(data, {0.1 + 0.05 * i, 0.5 + 0.25 * j, 2.0 * k}));
        const model::MassModelParameters fit = model::BestFit(data);
        EXPECT_GE(fit.MassToLight, model::MassToLightRange.Minimum);
        EXPECT_LE(fit.MassToLight, model::MassToLightRange.Maximum);
        EXPECT_GE(fit.CoreRadiusKpc, model::CoreRadiusRange.Minimum);
        EXPECT_LE(fit.CoreRadiusKpc, model::CoreRadiusRange.Maximum);
        EXPECT_GE(fit.AsymptoticSpeedKms, model::AsymptoticSpeedRange.Minimum);
        EXPECT_LE(fit.AsymptoticSpeedKms, model::AsymptoticSpeedRange.Maximum);
        // No tolerance is given: the fit may equal the best grid point but not fall behind it. The
        // line printed below is for information and checks nothing.
        EXPECT_LE(model::ChiSquaredPerPoint(data, fit), gridBest);
        std::cout << "best fit at " << distance << " Mpc: Y=" << fit.MassToLight
                  << " Rc=" << fit.CoreRadiusKpc << " Vinf=" << fit.AsymptoticSpeedKms
                  << " chi2/N=" << model::ChiSquaredPerPoint(data, fit) << " grid " << gridBest
                  << "\n";
    }
}

TEST(MassModelFit, SliderStepsStayInsideTheRange) {
    EXPECT_DOUBLE_EQ(model::OnSliderStep(0.504, model::MassToLightRange), 0.5);
    EXPECT_DOUBLE_EQ(model::OnSliderStep(7.36, model::CoreRadiusRange), 7.4);
    // 251 and 0.2 lie outside their ranges and are brought to the nearest end, 250 and 0.5; the
    // two values before are rounded to the nearest step.
    EXPECT_DOUBLE_EQ(model::OnSliderStep(251, model::AsymptoticSpeedRange), 250);
    EXPECT_DOUBLE_EQ(model::OnSliderStep(0.2, model::CoreRadiusRange), 0.5);
}

TEST(MassModelMasses, MassesAtTheLastRadiusFollowVSquaredROverG) {
    const model::MassModelData data = model::PublishedMassModel();
    const double r = 44.08 * 9.2 / 13.8;
    // The gravitational constant in kpc (km/s)² per solar mass, so radii in kpc and speeds in km/s
    // give solar masses.
    const double g = 4.30091e-6;
    const model::EnclosedMasses visibleOnly = model::MassesAtLastRadius(data, {0.5, 5, 0});
    EXPECT_NEAR(visibleOnly.RadiusKpc, r, 1e-12);
    // About 1.5e11 solar masses, so a tolerance of 1 leaves room for rounding in the double and
    // little else; the constant has to agree with the program's digit for digit.
    EXPECT_NEAR(visibleOnly.Measured, 149.0 * 149 * r / g, 1);
    const double visible2 = std::pow(47.84 * Scale, 2) + 0.5 * std::pow(61.63 * Scale, 2);
    EXPECT_NEAR(visibleOnly.Visible, visible2 * r / g, 1);
    EXPECT_EQ(visibleOnly.Halo, 0);
    EXPECT_EQ(visibleOnly.DarkSharePercent(), 0);

    const model::EnclosedMasses withHalo = model::MassesAtLastRadius(data, {0.5, 5, 150});
    // About 17,132 (km/s)² against about 2,792 for the visible part, so the dark share is about 86
    // percent. It refers to the model's own total, not to the measured mass.
    const double halo2 = 150.0 * 150 * (1 - 5 / r * std::atan(r / 5));
    EXPECT_NEAR(withHalo.Halo, halo2 * r / g, 1);
    EXPECT_NEAR(withHalo.Total, (visible2 + halo2) * r / g, 1);
    EXPECT_NEAR(withHalo.DarkSharePercent(), 100 * halo2 / (visible2 + halo2), 1e-9);
}

} // namespace
