// The mass inside a circular orbit: gas orbiting at speed v at radius r is held by the mass
// M(r) = v^2 r / G inside that radius. Outside the visible disc this mass keeps growing, which is
// the lesson's quantitative pointer to dark matter.
#pragma once

namespace model {

// G in the units of the rotation curve: kpc (km/s)^2 per solar mass.
inline constexpr double GravitationalConstant = 4.30091e-6;

// The table and the exports give the mass in this unit, 10^10 solar masses.
inline constexpr double MassUnitSolarMasses = 1e10;

// M(r) = v^2 r / G from the magnitudes of v (km/s) and r (kpc), in solar masses; the sign of a
// velocity or a distance only says the side of the galaxy.
double EnclosedMassSolarMasses(double velocityKms, double radiusKpc);

} // namespace model
