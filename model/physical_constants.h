#pragma once

namespace model {

// Shared by the shown frequency and the spectrum's line channel.
inline constexpr double MetresPerKilometre = 1000;
inline constexpr double SpeedOfLightMs = 300000000;
// sin 70 degrees, the tilt of the galaxy's disc: the part of the rotation along our line of sight.
inline constexpr double InclinationFactor = 0.94;

} // namespace model
