#pragma once

namespace model {

// Shared by the shown frequency and the spectrum's line channel. Kept in long double, the type
// both computations work in.
inline constexpr long double MetresPerKilometre = 1000;
inline constexpr long double SpeedOfLightMs = 300000000;

} // namespace model
