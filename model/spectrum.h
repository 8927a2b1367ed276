#pragma once

#include "model/galaxy.h"

#include <array>
#include <cstdint>

namespace model {

inline constexpr int ChannelCount = 210;

// One receiver spectrum: heights in pixels above the baseline, Heights[i - 1] for channel i.
struct SpectrumTrace {
    std::array<int, ChannelCount> Heights;
    int PeakChannel; // channel of the line centre
};

// The receiver's noise generator, a 32-bit linear congruential generator. The form owns the
// program's one generator; its seed is 0 when made and the program never re-seeds it, so every
// run shows the same sequence.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0) : seed_(seed) {}

    // Advances the seed and returns floor(seed * n / 2^32), i.e. a draw from 0..n-1 (0 for
    // n = 0).
    std::uint32_t RandomBelow(std::uint32_t n);

    // The state, for tests and for callers that need to replay a sequence.
    [[nodiscard]] std::uint32_t Seed() const { return seed_; }
    void SetSeed(std::uint32_t seed) { seed_ = seed; }

private:
    std::uint32_t seed_;
};

// A fresh spectrum for a rotation velocity, drawn from `generator`: noise of 2..8 in every channel
// and a five-channel peak of 28..63 around the line Doppler-shifted by the line-of-sight part of
// the velocity, as the shown frequency is. Draws 215 numbers whenever the
// peak lies fully inside the channels, as it does for every velocity of the table; peak channels
// that fall outside 1..210 draw nothing. A non-finite or absurdly large velocity (a caller's bug)
// puts the peak far outside, with PeakChannel saturated at +-1000000.
SpectrumTrace GenerateSpectrum(const Galaxy& galaxy, double velocityKms,
                               RandomGenerator& generator);

} // namespace model
