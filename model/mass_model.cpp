/*
 * Models a galaxy's rotation curve from gas, stars and a dark halo, and judges how well it fits
 * the observed speeds. PublishedMassModel scales the published table to a distance; the other
 * functions work on its rows with the chosen parameters. Contributions are added as squared
 * speeds, and roots are taken only for results, because squares are what gravity adds and what the
 * enclosed masses follow from.
 */
#include "model/mass_model.h"

#include "model/enclosed_mass.h"
#include "model/published_galaxies.h"

#include <cmath>

namespace model {

static_assert(PublishedRows.size() == PublishedPointCount, "the published file has 43 radii");

namespace {

// A squared speed back to a speed that keeps its sign.
double SignedRoot(double squared) {
    return squared < 0 ? -std::sqrt(-squared) : std::sqrt(squared);
}

// Keeps the sign that plain squaring would lose: -20 gives -400, so such a contribution lowers the
// sum.
double SignedSquare(double speed) {
    return speed * std::abs(speed);
}

// The ratio multiplies the squared speed, as mass does: a ratio of 4 doubles the stars' speed.
double VisibleSquared(const MassModelRow& row, double massToLight) {
    return SignedSquare(row.GasKms) + massToLight * SignedSquare(row.DiscKms);
}

double HaloSquared(double radiusKpc, double coreRadiusKpc, double asymptoticSpeedKms) {
    if (radiusKpc <= 0 || coreRadiusKpc <= 0)
        return 0;
    const double ratio = coreRadiusKpc / radiusKpc;
    // At a radius equal to the core radius the bracket is 1 - atan(1), about 0.215, so an
    // asymptotic speed of 150 gives about 69.5 km/s. Far outside the core it approaches 1.
    return asymptoticSpeedKms * asymptoticSpeedKms * (1 - ratio * std::atan(1 / ratio));
}

double TotalSquared(const MassModelRow& row, const MassModelParameters& parameters) {
    return VisibleSquared(row, parameters.MassToLight) +
           HaloSquared(row.RadiusKpc, parameters.CoreRadiusKpc, parameters.AsymptoticSpeedKms);
}

} // namespace

MassModelData PublishedMassModel(double distanceMpc) {
    // At fixed angles radii grow with distance and masses inferred from light with its square, so
    // squared speeds grow with distance. Four times the distance gives four times the radii but
    // twice the gas and disc speeds; observed speeds stay as measured.
    const double radiusScale = distanceMpc / PublishedDistanceMpc;
    const double speedScale = std::sqrt(radiusScale);
    MassModelData data;
    for (std::size_t i = 0; i < PublishedPointCount; ++i) {
        const PublishedRow& published = PublishedRows[i];
        // NGC3198 has no bulge; a bulge would need a ratio of its own.
        data[i] = {published.RadiusKpc * radiusScale, published.ObservedKms, published.ErrorKms,
                   published.GasKms * speedScale, published.DiscKms * speedScale};
    }
    return data;
}

double GasSpeedKms(const MassModelRow& row) {
    return row.GasKms;
}

double StarSpeedKms(const MassModelRow& row, double massToLight) {
    return SignedRoot(massToLight * SignedSquare(row.DiscKms));
}

double VisibleSpeedKms(const MassModelRow& row, double massToLight) {
    return SignedRoot(VisibleSquared(row, massToLight));
}

double HaloSpeedKms(double radiusKpc, double coreRadiusKpc, double asymptoticSpeedKms) {
    return std::sqrt(HaloSquared(radiusKpc, coreRadiusKpc, asymptoticSpeedKms));
}

double TotalSpeedKms(const MassModelRow& row, const MassModelParameters& parameters) {
    return SignedRoot(TotalSquared(row, parameters));
}

double ChiSquaredPerPoint(const MassModelData& data, const MassModelParameters& parameters) {
    double sum = 0;
    for (const MassModelRow& row : data) {
        // The error must not be zero. A model speed of 155 against 150 with an error of 5 adds 1.
        const double deviation = (TotalSpeedKms(row, parameters) - row.ObservedKms) / row.ErrorKms;
        sum += deviation * deviation;
    }
    return sum / static_cast<double>(data.size());
}

FitVerdict VerdictOf(double chiSquaredPerPoint) {
    // Both limits belong to the better verdict. A NaN fails both comparisons and ends as Poor.
    if (chiSquaredPerPoint <= GoodFitLimit)
        return FitVerdict::Good;
    if (chiSquaredPerPoint <= FairFitLimit)
        return FitVerdict::Fair;
    return FitVerdict::Poor;
}

double EnclosedMasses::DarkSharePercent() const {
    return Total > 0 ? 100 * Halo / Total : 0;
}

EnclosedMasses MassesAtLastRadius(const MassModelData& data,
                                  const MassModelParameters& parameters) {
    const MassModelRow& last = data.back();
    const double r = last.RadiusKpc;
    // From v² = GM/r. It takes the square, not the speed, so the visible and halo masses add up to
    // the total and a negative square keeps its sign.
    const auto mass = [r](double squared) { return squared * r / GravitationalConstant; };
    return {r, mass(TotalSquared(last, parameters)), mass(last.ObservedKms * last.ObservedKms),
            mass(VisibleSquared(last, parameters.MassToLight)),
            mass(HaloSquared(r, parameters.CoreRadiusKpc, parameters.AsymptoticSpeedKms))};
}

} // namespace model
