#include "model/observed_quantities.h"

#include "model/number_format.h"
#include "model/physical_constants.h"

#include <cmath>
#include <numbers>

namespace model {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double ArcminutesInPi = 10800;

} // namespace

ObservedQuantities ComputeObservedQuantities(const Galaxy& galaxy, int position) {
    const MeasurementPoint& point = galaxy.Table[position];
    const double angle = point.AngleArcmin;
    const double velocity = point.VelocityKms;

    // Evaluated step by step in this order, in double rather than long double: long double is
    // 80-bit extended on x86 but a 128-bit quad in the browser build, and the two leave some
    // distances one unit in the last place apart. Double is the same type everywhere and gives
    // the same texts as extended precision for every position.
    const double radians = Pi * angle / ArcminutesInPi;
    const double distance = std::tan(radians) * galaxy.DistanceKpc;
    const double frequency =
        (galaxy.SinInclination * velocity * MetresPerKilometre / SpeedOfLightMs + 1) *
        RestFrequencyMHz;

    return {point.AngleArcmin, point.VelocityKms, distance, frequency};
}

ObservedTexts FormatObservedQuantities(const ObservedQuantities& quantities,
                                       std::string_view decimalSeparator) {
    return {FormatFixed(quantities.AngleArcmin, 3, 2, decimalSeparator),
            FormatGeneral(quantities.VelocityKms, decimalSeparator),
            FormatFixed(quantities.RingDistanceKpc, 5, 2, decimalSeparator),
            FormatFixed(quantities.LineFrequencyMHz, 8, 3, decimalSeparator)};
}

} // namespace model
