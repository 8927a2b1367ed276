#pragma once

#include <array>
#include <cstdint>

namespace model {

inline constexpr int ChannelCount = 210;

// One receiver spectrum: heights in pixels above the baseline, Heights[i - 1] for channel i.
struct SpectrumTrace {
    std::array<int, ChannelCount> Heights;
    int PeakChannel; // channel of the line centre
};

// The program's one noise generator, a 32-bit linear congruential generator whose seed is 0 at
// start-up and is never re-seeded by the program itself, so every run shows the same sequence.
// Advances the seed and returns floor(seed * n / 2^32), i.e. a draw from 0..n-1 (0 for n = 0).
std::uint32_t RandomBelow(std::uint32_t n);

// The generator's state, for tests and for callers that need to replay a sequence.
std::uint32_t RandomSeed();
void SetRandomSeed(std::uint32_t seed);

// A fresh spectrum for a rotation velocity: noise of 2..8 in every channel and a five-channel
// peak of 28..63 around the Doppler-shifted line. Draws 215 numbers whenever the peak lies
// fully inside the channels, as it does for every velocity of the table; peak channels that
// fall outside 1..210 draw nothing. A non-finite or absurdly large velocity (a caller's bug)
// puts the peak far outside, with PeakChannel saturated at +-1000000.
SpectrumTrace GenerateSpectrum(double velocityKms);

} // namespace model
