#pragma once

#include "model/galaxy.h"

#include <string>
#include <string_view>

namespace model {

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

// Readings for a position of the galaxy's table: the distance from its distance, the frequency
// from the part of the velocity along the line of sight. A position outside 1..57 is handled as
// the table handles it: an assertion in debug builds, otherwise the nearest valid position.
ObservedQuantities ComputeObservedQuantities(const Galaxy& galaxy, int position);

// Display texts: angle and distance with 2 decimals, frequency with 3, velocity in the general
// form. `decimalSeparator` is the user's separator, one UTF-8 character.
ObservedTexts FormatObservedQuantities(const ObservedQuantities& quantities,
                                       std::string_view decimalSeparator);

} // namespace model
