#include "model/kepler_expectation.h"

#include "model/observed_quantities.h"

#include <cmath>

namespace model {

KeplerReference VisibleDiscEdge() {
    const ObservedQuantities edge = ComputeObservedQuantities(VisibleDiscEdgePosition);
    return {std::fabs(edge.RingDistanceKpc), std::fabs(edge.VelocityKms)};
}

double KeplerSpeedKms(const KeplerReference& edge, double radiusKpc) {
    return edge.SpeedKms * std::sqrt(edge.RadiusKpc / radiusKpc);
}

} // namespace model
