#include "model/spectrum.h"

#include "model/physical_constants.h"

#include <cmath>
#include <cstdlib>

namespace model {

namespace {

constexpr std::uint32_t Multiplier = 0x08088405U;
// Keeps far-off peaks (and NaN) well away from the channels and far from int overflow.
constexpr double PeakChannelLimit = 1000000;

constexpr int NoiseBase = 2;
constexpr std::uint32_t NoiseSpread = 7;
constexpr int PeakHalfWidth = 2;
constexpr int PeakStep = 14;
constexpr std::uint32_t PeakSpread = 8;

int PeakChannelFor(const Galaxy& galaxy, double velocityKms) {
    // The line-of-sight velocity, as in the shown frequency, so the peak stands where the readout
    // says. Rounded half to even. In double, like the readings, so both editions find the same
    // channel.
    const double absolute = std::nearbyint(
        (galaxy.SinInclination * velocityKms * MetresPerKilometre / SpeedOfLightMs + 1) *
        galaxy.Spectrum.ChannelScale);
    const double channel = absolute - galaxy.Spectrum.ChannelOffset;
    if (!(channel > -PeakChannelLimit)) { // also catches NaN
        return -static_cast<int>(PeakChannelLimit);
    }
    if (channel > PeakChannelLimit) {
        return static_cast<int>(PeakChannelLimit);
    }
    return static_cast<int>(channel);
}

} // namespace

std::uint32_t RandomGenerator::RandomBelow(std::uint32_t n) {
    seed_ = seed_ * Multiplier + 1U; // wraps modulo 2^32
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed_) * n) >> 32U);
}

SpectrumTrace GenerateSpectrum(const Galaxy& galaxy, double velocityKms,
                               RandomGenerator& generator) {
    SpectrumTrace trace{};
    const int c = PeakChannelFor(galaxy, velocityKms);
    trace.PeakChannel = c;
    for (int i = 1; i <= ChannelCount; ++i) {
        int height = static_cast<int>(generator.RandomBelow(NoiseSpread)) + NoiseBase;
        const int offset = std::abs(i - c);
        if (offset <= PeakHalfWidth) {
            // The noise draw above is made anyway and then replaced.
            height = static_cast<int>(generator.RandomBelow(PeakSpread)) + PeakStep * (4 - offset);
        }
        trace.Heights[static_cast<std::size_t>(i - 1)] = height;
    }
    return trace;
}

} // namespace model
