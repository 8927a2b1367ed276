/*
 * Squaring and std::abs drop both signs: -150 km/s at 10 kpc gives about 5.23e10.
 */
#include "model/enclosed_mass.h"

#include <cmath>

namespace model {

double EnclosedMassSolarMasses(double velocityKms, double radiusKpc) {
    return velocityKms * velocityKms * std::abs(radiusKpc) / GravitationalConstant;
}

} // namespace model
