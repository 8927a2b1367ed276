/*
 * Checks the pseudo-random generator and the spectrum drawn from it. GenerateSpectrum takes a
 * galaxy, a velocity and the generator, and returns channel heights with a five-channel peak whose
 * centre follows the velocity. The draws move the generator's seed on, so a spectrum depends on
 * the calls made before it. The tests therefore compare seeds to count draws and use SetSeed to
 * replay a sequence; the reference heights hold only from the start-up seed 0 and in the given
 * order of calls.
 */
#include "model/rotation_table.h"
#include "model/spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <vector>

namespace {

// One draw for each of the 210 channels plus one more for each of the five peak channels. Peak
// channels outside the trace lose their extra draw.
constexpr int DrawsPerSpectrum = 215;

// Every test starts from a generator in its start-up state.
class SpectrumTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no seed carries over from one test to the
    // next.
    model::RandomGenerator generator;
};

// Channels count from 1, the heights from index 0. Channel 0 would become a huge index, on which
// at() throws instead of reading outside.
int Height(const model::SpectrumTrace& trace, int channel) {
    return trace.Heights.at(static_cast<std::size_t>(channel - 1));
}

// Both ends are included; a last channel below the first gives an empty list.
std::vector<int> Heights(const model::SpectrumTrace& trace, int first, int last) {
    std::vector<int> heights;
    for (int channel = first; channel <= last; ++channel) {
        heights.push_back(Height(trace, channel));
    }
    return heights;
}

// The limit has no influence on the seed, so 1 serves as well as any other. Comparing seeds is a
// sound way to count draws: seed * 134775813 + 1 modulo 2^32 runs through all 32-bit values before
// it repeats, so one missing or extra draw shows.
std::uint32_t SeedAfterDraws(int draws) {
    model::RandomGenerator fromStart;
    for (int i = 0; i < draws; ++i) {
        fromStart.RandomBelow(1);
    }
    return fromStart.Seed();
}

// The seed steps from 0 to 0 * 134775813 + 1 = 1 before the draw is formed, and the draw is the
// upper 32 bits of 1 * 7, which is 0.
TEST_F(SpectrumTest, FirstDrawFromStartUp) {
    EXPECT_EQ(generator.RandomBelow(7), 0U);
    EXPECT_EQ(generator.Seed(), 1U);
    // 1 * 134775813 + 1
    EXPECT_EQ(generator.RandomBelow(7), 0U);
    EXPECT_EQ(generator.Seed(), 134775814U);
}

// With the limit 1000 the draw is 4160191484 * 1000 / 2^32 = 968.6, cut to 968. Taking the
// remainder instead would give 484.
TEST_F(SpectrumTest, DrawIsTheUpperHalfOfTheProduct) {
    generator.SetSeed(0xFFFFFFFFU);
    // (2^32 - 1) * 134775813 + 1 wraps to 2^32 - 134775812
    EXPECT_EQ(generator.RandomBelow(1000), 968U);
    EXPECT_EQ(generator.Seed(), 4160191484U);
    // A limit of 0 makes the product 0. It is the one limit whose result is not below it.
    EXPECT_EQ(generator.RandomBelow(0), 0U);
}

class RandomBelowRangeTest : public SpectrumTest,
                             public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(RandomBelowRangeTest, StaysBelowTheLimitAndReachesBothEnds) {
    const std::uint32_t n = GetParam();
    // Starts at n, which no draw may reach, so the check for 0 passes only if 0 was really drawn.
    std::uint32_t lowest = n;
    std::uint32_t highest = 0;
    // The start-up seed fixes the sequence, so the test cannot fail by chance. With the largest
    // limit, 100, a value comes up about 200 times on average.
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t draw = generator.RandomBelow(n);
        ASSERT_LT(draw, n);
        lowest = std::min(lowest, draw);
        highest = std::max(highest, draw);
    }
    EXPECT_EQ(lowest, 0U);
    EXPECT_EQ(highest, n - 1);
}

INSTANTIATE_TEST_SUITE_P(Limits, RandomBelowRangeTest, ::testing::Values(1U, 2U, 7U, 8U, 100U));

// Channels 1..10 hold noise only, and the seed pins the number of draws.
struct ReferenceCall {
    std::array<int, 10> firstChannels;
    std::array<int, 5> peakChannels; // 179..183
    std::uint32_t seedAfterwards;
};

// Velocity 155 (the start-up position), three calls in a row from the start-up seed.
constexpr auto ReferenceCalls = std::to_array<ReferenceCall>({
    {{2, 2, 8, 3, 3, 6, 4, 3, 4, 4}, {31, 44, 59, 48, 29}, 3065659323U},
    {{5, 8, 3, 2, 3, 2, 4, 4, 4, 2}, {28, 49, 62, 49, 29}, 943304154U},
    {{2, 6, 7, 4, 4, 5, 8, 7, 4, 2}, {30, 45, 59, 43, 32}, 3469637261U},
});

// The generator is not reset between calls, so the rows have to stay in order: the seed left by
// one call starts the next. After the third it must equal that of 3 * 215 = 645 single draws.
TEST_F(SpectrumTest, ReferenceSequenceFromStartUp) {
    int call = 1;
    for (const ReferenceCall& expected : ReferenceCalls) {
        SCOPED_TRACE(call);
        const model::SpectrumTrace trace =
            model::GenerateSpectrum(model::StartGalaxy(), 155, generator);
        EXPECT_EQ(trace.PeakChannel, 181);
        // Copied into vectors because Heights returns one, and a std::array does not compare with
        // it.
        const std::vector<int> first(expected.firstChannels.begin(), expected.firstChannels.end());
        const std::vector<int> peak(expected.peakChannels.begin(), expected.peakChannels.end());
        EXPECT_EQ(Heights(trace, 1, 10), first);
        EXPECT_EQ(Heights(trace, 179, 183), peak);
        EXPECT_EQ(generator.Seed(), expected.seedAfterwards);
        EXPECT_EQ(generator.Seed(), SeedAfterDraws(DrawsPerSpectrum * call));
        ++call;
    }
}

struct FirstCall {
    double velocity;
    int peakChannel;
    std::array<int, 5> peakHeights; // channels peakChannel - 2 .. peakChannel + 2
};

void PrintTo(const FirstCall& c, std::ostream* os) {
    *os << "velocity " << c.velocity;
}

class FirstCallTest : public SpectrumTest, public ::testing::WithParamInterface<FirstCall> {};

// The noise below the peak does not depend on where the peak is; the draw count does not either.
TEST_P(FirstCallTest, PeakOverTheSameNoise) {
    const FirstCall c = GetParam();
    const model::SpectrumTrace trace =
        model::GenerateSpectrum(model::StartGalaxy(), c.velocity, generator);
    EXPECT_EQ(trace.PeakChannel, c.peakChannel);
    const std::vector<int> peak(c.peakHeights.begin(), c.peakHeights.end());
    EXPECT_EQ(Heights(trace, c.peakChannel - 2, c.peakChannel + 2), peak);
    // The same seed as in the first row of ReferenceCalls, although the velocity may differ.
    EXPECT_EQ(generator.Seed(), 3065659323U);

    // Back to the start-up seed, so that the reference is made from the same random numbers.
    // Otherwise it would continue the sequence with different noise.
    generator.SetSeed(0);
    const model::SpectrumTrace reference =
        model::GenerateSpectrum(model::StartGalaxy(), 155, generator);
    // Ends just below the peak. For -149 these are channels 1..82, clear of the reference's own
    // peak at 179..183.
    EXPECT_EQ(Heights(trace, 1, c.peakChannel - 3), Heights(reference, 1, c.peakChannel - 3));
}

INSTANTIATE_TEST_SUITE_P(FromStartUp, FirstCallTest,
                         ::testing::Values(FirstCall{0, 132, {35, 45, 62, 46, 31}},
                                           FirstCall{-149, 85, {33, 49, 58, 49, 29}},
                                           FirstCall{155, 181, {31, 44, 59, 48, 29}}));

struct PeakCase {
    double velocity;
    int channel;
};

void PrintTo(const PeakCase& c, std::ostream* os) {
    *os << "velocity " << c.velocity;
}

class PeakChannelTest : public SpectrumTest, public ::testing::WithParamInterface<PeakCase> {};

// The line centre follows the line-of-sight velocity, 0.94 of the rotation velocity.
TEST_P(PeakChannelTest, LineCentreFollowsTheVelocity) {
    EXPECT_EQ(
        model::GenerateSpectrum(model::StartGalaxy(), GetParam().velocity, generator).PeakChannel,
        GetParam().channel);
}

// Unrounded line centres are 132.17 for 0, 180.75 for 155, 181.38 for 157, 85.47 for -149 and
// 82.96 for -157. So 155 and 157 share channel 181.
INSTANTIATE_TEST_SUITE_P(TableVelocities, PeakChannelTest,
                         ::testing::Values(PeakCase{0, 132}, PeakCase{155, 181}, PeakCase{-149, 85},
                                           PeakCase{157, 181}, PeakCase{-157, 83}));

// For every position: the peak stays inside the channels, the heights keep their ranges and
// exactly 215 numbers are drawn.
TEST_F(SpectrumTest, EveryPositionGivesAWellFormedSpectrum) {
    for (int p = model::FirstPosition; p <= model::LastPosition; ++p) {
        SCOPED_TRACE(p);
        const double velocity = model::RotationTable[p].VelocityKms;
        const std::uint32_t before = generator.Seed();
        const model::SpectrumTrace trace =
            model::GenerateSpectrum(model::StartGalaxy(), velocity, generator);
        const std::uint32_t after = generator.Seed();

        // Replays the draws from the seed before the call. When the seeds agree, the generator
        // stands where the call left it and the next position continues the sequence.
        generator.SetSeed(before);
        for (int i = 0; i < DrawsPerSpectrum; ++i) {
            generator.RandomBelow(1);
        }
        EXPECT_EQ(generator.Seed(), after);

        // 1420.4 MHz, channels of 0.0142 MHz, the line shifted by sin 70 degrees * v / c.
        const double shifted = 1420.4 * (1 + 0.94 * velocity / 300000) / 0.0142 - 99896;
        // Half a channel is the most that rounding to the nearest channel can add.
        EXPECT_LE(std::fabs(trace.PeakChannel - shifted), 0.5);
        ASSERT_GE(trace.PeakChannel - 2, 1);
        ASSERT_LE(trace.PeakChannel + 2, model::ChannelCount);
        for (int channel = 1; channel <= model::ChannelCount; ++channel) {
            const int offset = std::abs(channel - trace.PeakChannel);
            // Distances 0, 1 and 2 from the centre give the ranges 56..63, 42..49 and 28..35;
            // further out the noise lies in 2..8.
            const int low = offset <= 2 ? 14 * (4 - offset) : 2;
            const int high = offset <= 2 ? low + 7 : 8;
            EXPECT_GE(Height(trace, channel), low) << "channel " << channel;
            EXPECT_LE(Height(trace, channel), high) << "channel " << channel;
        }
    }
}

// The second call starts from the seed the first one left. Both sequences are fixed, so the
// inequality does not depend on luck.
TEST_F(SpectrumTest, NoiseChangesWhileThePeakStays) {
    const model::SpectrumTrace first =
        model::GenerateSpectrum(model::StartGalaxy(), -92, generator);
    const model::SpectrumTrace second =
        model::GenerateSpectrum(model::StartGalaxy(), -92, generator);
    EXPECT_EQ(first.PeakChannel, second.PeakChannel);
    EXPECT_NE(first.Heights, second.Heights);
}

// Far-off velocities never write outside the trace; peak channels outside 1..210 draw nothing.
struct OffTableCase {
    double velocity;
    int draws;
};

void PrintTo(const OffTableCase& c, std::ostream* os) {
    *os << "velocity " << c.velocity;
}

class OffTableVelocityTest : public SpectrumTest,
                             public ::testing::WithParamInterface<OffTableCase> {};

TEST_P(OffTableVelocityTest, KeepsNoiseInsideTheChannels) {
    const OffTableCase c = GetParam();
    const model::SpectrumTrace trace =
        model::GenerateSpectrum(model::StartGalaxy(), c.velocity, generator);
    EXPECT_EQ(generator.Seed(), SeedAfterDraws(c.draws));
    for (int channel = 1; channel <= model::ChannelCount; ++channel) {
        if (std::abs(channel - trace.PeakChannel) > 2) {
            EXPECT_GE(Height(trace, channel), 2);
            EXPECT_LE(Height(trace, channel), 8);
        }
    }
}

// At -500 the centre is 132.17 - 156.71 = -24.54, hence channel -25. For 1e300, the infinity and
// NaN no int can hold the computed centre, and converting such a double unchecked would be
// undefined behaviour.
INSTANTIATE_TEST_SUITE_P(
    Velocities, OffTableVelocityTest,
    ::testing::Values(OffTableCase{-500, 210}, // line centre at channel -25
                      OffTableCase{-50000, 210}, OffTableCase{1e300, 210},
                      OffTableCase{-1e300, 210},
                      OffTableCase{std::numeric_limits<double>::infinity(), 210},
                      OffTableCase{std::numeric_limits<double>::quiet_NaN(), 210}));

// The velocity solves the line centre formula for 0, with 1420.4 / 0.0142 written as 7102000 / 71.
// It is about -421.7, and the peak would span channels -2..2.
TEST_F(SpectrumTest, PeakHalfOutsideDrawsOnlyForChannelsInside) {
    // The velocity that shifts the line centre onto channel 0.
    const double velocity = (99896.0 * 71 / 7102000 - 1) * 300000 / 0.94;
    const model::SpectrumTrace trace =
        model::GenerateSpectrum(model::StartGalaxy(), velocity, generator);
    EXPECT_EQ(trace.PeakChannel, 0);
    // 210 noise draws plus one each for channels 1 and 2.
    EXPECT_EQ(generator.Seed(), SeedAfterDraws(212));
    // Channel 1 is one step from the centre and channel 2 is two, hence the lower bounds 42 and
    // 28. Channel 3 is noise again.
    EXPECT_GE(Height(trace, 1), 42);
    EXPECT_GE(Height(trace, 2), 28);
    EXPECT_LE(Height(trace, 3), 8);
}

} // namespace
