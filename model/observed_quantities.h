#pragma once

#include <string>
#include <string_view>

namespace model {

// How far away NGC3198 is, 9.2 Mpc: turns an angle on the sky into a distance from the centre.
inline constexpr double GalaxyDistanceKpc = 9200;
// The recession of the galaxy as a whole, already taken out of the table's velocities: they are
// its rotation alone.
inline constexpr double GalaxyRecessionKms = 660;
// The 21 cm line of neutral hydrogen at rest.
inline constexpr double RestFrequencyMHz = 1420.406;

// The four readings shown for one measuring position.
struct ObservedQuantities {
    double AngleArcmin;
    double VelocityKms;
    double RingDistanceKpc;  // distance of the measurement circle from the centre; signed
    double LineFrequencyMHz; // received frequency of the Doppler-shifted 21 cm line
};

struct ObservedTexts {
    std::string Angle, Velocity, Distance, Frequency;
};

// Readings for a position of the RotationTable. A position outside 1..57 is handled as the
// table handles it: an assertion in debug builds, otherwise the nearest valid position.
ObservedQuantities ComputeObservedQuantities(int position);

// Display texts: angle and distance with 2 decimals, frequency with 3, velocity in the general
// form. `decimalSeparator` is the user's separator, one UTF-8 character.
ObservedTexts FormatObservedQuantities(const ObservedQuantities& quantities,
                                       std::string_view decimalSeparator);

} // namespace model
