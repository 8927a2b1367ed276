/*
 * Checks each galaxy's model data against the published rotation curve it was made from, parsed
 * and interpolated here a second time so that a mistake in the build's generator cannot hide in
 * both. The first group turns table angles back into radii through the galaxy's distance and
 * compares speeds, symmetry, visible edge, inclination and chart limits with the published values.
 * The second group generates a spectrum at every position and compares its peak with the frequency
 * readout. NGC3198 is left out of the first group and compared with the fixed rotation table
 * instead.
 */
#include "model/galaxy.h"

#include "model/observed_quantities.h"
#include "model/rotation_table.h"
#include "model/spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

// 180 degrees of 60 arcminutes make pi radians, so dividing an arcminute angle by this gives the
// radians that std::tan expects.
constexpr double ArcminutesPerRadian = 10800 / std::numbers::pi;

struct FilePoint {
    double RadiusKpc;
    double SpeedKms;
};

// The published file read again here, apart from the build's generator: the distance line and
// the first two numbers of every row.
struct FileCurve {
    // Stays 0 when the text has no distance line, which the distance comparison below then
    // reports.
    double DistanceMpc = 0;
    std::vector<FilePoint> Points;
};

// Points keep the order of the file's rows; the interpolation relies on their radii rising.
FileCurve Read(std::string_view text) {
    FileCurve file;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        // The prefix is 13 characters long, so the substring starts at the number; std::stod stops
        // after it and ignores a unit that follows.
        if (line.starts_with("# Distance = "))
            file.DistanceMpc = std::stod(line.substr(13));
        // The distance line starts with # too, so it is skipped here with the other header lines
        // once its number is taken.
        if (line.empty() || line.starts_with("#"))
            continue;
        std::istringstream fields(line);
        FilePoint point{};
        fields >> point.RadiusKpc >> point.SpeedKms;
        file.Points.push_back(point);
    }
    return file;
}

// The published curve at a radius, linear between its points and linear to zero inside the first.
double Interpolated(const std::vector<FilePoint>& points, double radius) {
    // This also covers the centre: radius 0 gives speed 0. With a first point at 2 kpc and 40
    // km/s, radius 1 gives 20.
    if (radius <= points.front().RadiusKpc)
        return points.front().SpeedKms * radius / points.front().RadiusKpc;
    // The first point at or beyond the radius closes the segment. Between 2 kpc at 40 km/s and 4
    // kpc at 60 km/s, radius 3 gives 40 + 1/2 * 20 = 50.
    for (std::size_t i = 1; i < points.size(); ++i)
        if (radius <= points[i].RadiusKpc) {
            const FilePoint& a = points[i - 1];
            const FilePoint& b = points[i];
            return a.SpeedKms +
                   (radius - a.RadiusKpc) / (b.RadiusKpc - a.RadiusKpc) * (b.SpeedKms - a.SpeedKms);
        }
    // An outermost radius comes out of a tangent and may land a rounding error past the last
    // point; it then takes the last speed.
    return points.back().SpeedKms;
}

// An unknown id throws, so a misspelt test parameter fails the test instead of comparing with
// another galaxy.
const model::PublishedGalaxy& PublishedOf(std::string_view id) {
    for (const model::PublishedGalaxy& g : model::PublishedGalaxies)
        if (g.Id == id)
            return g;
    throw std::out_of_range(std::string(id));
}

std::string_view FileOf(std::string_view id) {
    for (const model::PublishedFile& f : model::PublishedFiles)
        if (f.Id == id)
            return f.Text;
    throw std::out_of_range(std::string(id));
}

class MadeFromItsFile : public testing::TestWithParam<std::string> {
protected:
    [[nodiscard]] const model::Galaxy& galaxy() const { return *model::FindGalaxy(GetParam()); }
    [[nodiscard]] FileCurve file() const { return Read(FileOf(GetParam())); }
    // Distance from the centre in kpc, the same for both sides: angles change sign across the
    // centre, so the magnitude is taken before the tangent.
    [[nodiscard]] double radiusOf(int position) const {
        return galaxy().DistanceKpc *
               std::tan(std::fabs(galaxy().Table[position].AngleArcmin) / ArcminutesPerRadian);
    }
};

TEST_P(MadeFromItsFile, EveryPositionReadsThePublishedCurveOnBothSides) {
    const FileCurve published = file();
    ASSERT_FALSE(published.Points.empty());
    EXPECT_DOUBLE_EQ(galaxy().DistanceKpc, published.DistanceMpc * 1000) << "the database's";
    for (int p = model::FirstPosition; p <= model::LastPosition; ++p) {
        const double expected = Interpolated(published.Points, radiusOf(p));
        const double speed = galaxy().Table[p].VelocityKms;
        // Table speeds are whole km/s, so rounding alone may move them up to 0.5 from the
        // interpolated curve; the 1e-9 allows for floating-point error at exactly half.
        EXPECT_NEAR(std::fabs(speed), expected, 0.5 + 1e-9) << "position " << p;
        EXPECT_EQ(std::fabs(speed), std::round(std::fabs(speed))) << "whole km/s";
        // Left of the centre the gas comes towards us.
        if (p < model::CentrePosition) {
            // Zero is allowed because a slow speed near the centre may round to it.
            EXPECT_GE(speed, 0) << p;
        }
        if (p > model::CentrePosition) {
            EXPECT_LE(speed, 0) << p;
        }
    }
}

TEST_P(MadeFromItsFile, TheOutermostPositionsLieAtTheLastPublishedRadius) {
    const double last = file().Points.back().RadiusKpc;
    // The tolerance is relative to the radius, since the angle was derived from it and is
    // converted back here.
    EXPECT_NEAR(radiusOf(model::FirstPosition), last, 1e-9 * last);
    EXPECT_NEAR(radiusOf(model::LastPosition), last, 1e-9 * last);
    EXPECT_EQ(std::fabs(galaxy().Table[model::FirstPosition].VelocityKms),
              std::round(file().Points.back().SpeedKms));
}

TEST_P(MadeFromItsFile, KeepsThePatternOfStepsAndItsSymmetry) {
    const model::RotationTableData& own = galaxy().Table;
    // One factor, taken from the outermost position, has to map every angle of the fixed table
    // onto this galaxy's.
    const double stretch = own[model::FirstPosition].AngleArcmin /
                           model::RotationTable[model::FirstPosition].AngleArcmin;
    for (int p = model::FirstPosition; p <= model::LastPosition; ++p) {
        EXPECT_NEAR(own[p].AngleArcmin, model::RotationTable[p].AngleArcmin * stretch, 1e-12) << p;
        // Mirrored positions must agree exactly, with no tolerance, so that both sides show the
        // same digits.
        EXPECT_EQ(own[p].AngleArcmin, -own[model::Galaxy::MirrorOf(p)].AngleArcmin) << p;
        EXPECT_EQ(own[p].VelocityKms, -own[model::Galaxy::MirrorOf(p)].VelocityKms) << p;
    }
    EXPECT_EQ(own[model::CentrePosition].VelocityKms, 0);
}

TEST_P(MadeFromItsFile, TheUnmeasuredCentreIsTheStretchInsideTheFirstPublishedRadius) {
    EXPECT_EQ(galaxy().FirstMeasuredRadiusKpc, file().Points.front().RadiusKpc);
}

TEST_P(MadeFromItsFile, TheVisibleEdgeIsThePositionNearestFourAndAHalfScaleLengths) {
    const double edge = 4.5 * PublishedOf(GetParam()).DiscScaleLengthKpc;
    const int chosen = galaxy().VisibleEdgePosition;
    ASSERT_GE(chosen, model::FirstPosition);
    ASSERT_LT(chosen, model::CentrePosition);
    // No other position left of the centre may be nearer the edge. For an edge at 9 kpc and
    // positions at 8.6 and 9.3, the second is right, being 0.3 away rather than 0.4.
    for (int p = model::FirstPosition; p < model::CentrePosition; ++p)
        EXPECT_LE(std::fabs(radiusOf(chosen) - edge), std::fabs(radiusOf(p) - edge)) << p;
}

TEST_P(MadeFromItsFile, ItsInclinationIsTheDatabasesRoundedToTwoDecimals) {
    const double degrees = PublishedOf(GetParam()).InclinationDegrees;
    EXPECT_EQ(galaxy().InclinationDegrees, degrees);
    // Half a hundredth is the most that rounding to two decimals can change: sin 60° = 0.8660
    // becomes 0.87, a difference of 0.004.
    EXPECT_NEAR(galaxy().SinInclination, std::sin(degrees * std::numbers::pi / 180), 0.005);
    EXPECT_EQ(galaxy().SinInclination * 100, std::round(galaxy().SinInclination * 100));
}

// The chart's axis limits must cover every position's radius and speed, or points would fall
// outside it.
TEST_P(MadeFromItsFile, ItsChartReachesItsCurve) {
    for (int p = model::FirstPosition; p <= model::LastPosition; ++p) {
        EXPECT_LE(radiusOf(p), galaxy().Chart.RadiusKpc);
        EXPECT_LE(std::fabs(galaxy().Table[p].VelocityKms), galaxy().Chart.SpeedKms);
    }
}

INSTANTIATE_TEST_SUITE_P(SevenGalaxies, MadeFromItsFile,
                         testing::Values("DDO154", "NGC2403", "NGC2841", "NGC2903", "NGC6503",
                                         "NGC7814", "UGC02885"));

// Every galaxy's line stands inside its receiver's window, on both sides, at the channel of the
// frequency its readout shows.
class ItsSpectrum : public testing::TestWithParam<std::string> {};

TEST_P(ItsSpectrum, PutsEveryPositionsPeakInsideTheWindowAtTheReadoutsFrequency) {
    const model::Galaxy& galaxy = *model::FindGalaxy(GetParam());
    const double channelWidth = galaxy.Spectrum.ChannelMHz();
    for (int p = model::FirstPosition; p <= model::LastPosition; ++p) {
        // A new generator for each position, so no draws carry over from the position before.
        model::RandomGenerator noise;
        const model::SpectrumTrace trace =
            model::GenerateSpectrum(galaxy, galaxy.Table[p].VelocityKms, noise);
        // The five channels of the peak lie within 1..210.
        EXPECT_GE(trace.PeakChannel, 3) << p;
        EXPECT_LE(trace.PeakChannel, model::ChannelCount - 2) << p;
        // Channels are counted from the window's start; adding the offset gives the count from
        // zero frequency, and the width turns that into MHz.
        const double channelMHz =
            (trace.PeakChannel + galaxy.Spectrum.ChannelOffset) * channelWidth;
        const double readoutMHz = model::ComputeObservedQuantities(galaxy, p).LineFrequencyMHz;
        // The peak sits on a whole channel while the readout is continuous, so they may differ by
        // up to one channel's width.
        EXPECT_NEAR(channelMHz, readoutMHz, channelWidth) << "position " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(EightGalaxies, ItsSpectrum,
                         testing::Values("NGC3198", "DDO154", "NGC2403", "NGC2841", "NGC2903",
                                         "NGC6503", "NGC7814", "UGC02885"));

TEST(StartGalaxy, IsNgc3198AsTheProgramHasAlwaysMeasuredIt) {
    const model::Galaxy& start = model::StartGalaxy();
    EXPECT_EQ(start.Id, "NGC3198");
    EXPECT_EQ(start.Name, "NGC 3198");
    EXPECT_EQ(start.DistanceKpc, 9200);
    EXPECT_EQ(start.SinInclination, 0.94);
    EXPECT_EQ(start.RecessionKms, 660);
    EXPECT_EQ(start.VisibleEdgePosition, 16) << "3.5 arcminutes, the edge on the sky picture";
    for (int p = model::FirstPosition; p <= model::LastPosition; ++p) {
        EXPECT_EQ(start.Table[p].AngleArcmin, model::RotationTable[p].AngleArcmin);
        EXPECT_EQ(start.Table[p].VelocityKms, model::RotationTable[p].VelocityKms);
    }
    // Compares addresses: the start galaxy is the list's first entry itself, not an equal copy.
    EXPECT_EQ(&model::Galaxies().front(), &start);
}

TEST(Galaxies, EightEachFoundByItsNameAndNothingElse) {
    ASSERT_EQ(model::Galaxies().size(), 8U);
    // The lookup has to return the list's own element, so pointers are compared rather than
    // contents.
    for (const model::Galaxy& galaxy : model::Galaxies())
        EXPECT_EQ(model::FindGalaxy(galaxy.Id), &galaxy);
    // The lookup goes by id, written without a space; the display name finds nothing.
    EXPECT_EQ(model::FindGalaxy("NGC 3198"), nullptr);
    EXPECT_EQ(model::FindGalaxy(""), nullptr);
    EXPECT_TRUE(model::FindGalaxy("NGC7814")->HasBulge);
    EXPECT_EQ(model::FindGalaxy("NGC7814")->SinInclination, 1) << "seen edge-on";
    EXPECT_FALSE(model::FindGalaxy("DDO154")->HasBulge);
}

} // namespace
