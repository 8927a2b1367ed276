#pragma once

namespace model {

// Shared by the shown frequency and the spectrum's line channel.
inline constexpr double MetresPerKilometre = 1000;
inline constexpr double SpeedOfLightMs = 300000000;

} // namespace model
