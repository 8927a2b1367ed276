/*
 * Takes a reference circle at the visible disc's edge, from the galaxy's table or from the
 * students' own value, and scales its speed outward with the inverse square root of the radius.
 */
#include "model/kepler_expectation.h"

#include "model/observed_quantities.h"

#include <cmath>

namespace model {

KeplerReference VisibleDiscEdge(const Galaxy& galaxy) {
    const ObservedQuantities edge = ComputeObservedQuantities(galaxy, galaxy.VisibleEdgePosition);
    return {std::fabs(edge.RingDistanceKpc), std::fabs(edge.VelocityKms)};
}

std::optional<KeplerReference> StudentDiscEdge(const MeasurementLog& log) {
    const int edge = log.Measured().VisibleEdgePosition;
    // The edge position is searched before its mirror, so its value wins even when the mirror's
    // row comes first in the log.
    for (const int position : {edge, Galaxy::MirrorOf(edge)})
        for (const LogRow& row : log.Rows())
            if (row.Position == position && row.StudentVelocityKms)
                return KeplerReference{std::fabs(row.Quantities.RingDistanceKpc),
                                       std::fabs(*row.StudentVelocityKms)};
    return std::nullopt;
}

double KeplerSpeedKms(const KeplerReference& edge, double radiusKpc) {
    return edge.SpeedKms * std::sqrt(edge.RadiusKpc / radiusKpc);
}

} // namespace model
