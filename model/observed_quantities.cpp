#include "model/observed_quantities.h"

#include "model/number_format.h"
#include "model/physical_constants.h"
#include "model/rotation_table.h"

#include <cmath>
#include <numbers>

namespace model {

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;
constexpr long double ArcminutesInPi = 10800;
constexpr long double GalaxyDistanceKpc = 9200;
constexpr long double InclinationFactor = 0.94L; // sin 70 degrees
constexpr long double RestFrequencyMHz = 1420.406L;

} // namespace

ObservedQuantities ComputeObservedQuantities(int position) {
    const MeasurementPoint& point = RotationTable[position];
    const long double angle = point.AngleArcmin;
    const long double velocity = point.VelocityKms;

    // Evaluated step by step in extended precision, in this order, then stored as double.
    const long double radians = Pi * angle / ArcminutesInPi;
    const long double distance = std::tan(radians) * GalaxyDistanceKpc;
    const long double frequency =
        (InclinationFactor * velocity * MetresPerKilometre / SpeedOfLightMs + 1) * RestFrequencyMHz;

    return {point.AngleArcmin, point.VelocityKms, static_cast<double>(distance),
            static_cast<double>(frequency)};
}

ObservedTexts FormatObservedQuantities(const ObservedQuantities& quantities,
                                       std::string_view decimalSeparator) {
    return {FormatFixed(quantities.AngleArcmin, 3, 2, decimalSeparator),
            FormatGeneral(quantities.VelocityKms, decimalSeparator),
            FormatFixed(quantities.RingDistanceKpc, 5, 2, decimalSeparator),
            FormatFixed(quantities.LineFrequencyMHz, 8, 3, decimalSeparator)};
}

} // namespace model
