// What the rotation would be if the galaxy's mass were all in its visible disc: beyond the
// disc's edge r0 the gas would orbit like planets round the sun, v(r) = v(r0) * sqrt(r0 / r).
// The measured curve stays flat out there instead; the gap is the lesson's pointer to dark
// matter.
#pragma once

#include "model/measurement_log.h"

#include <optional>

namespace model {

struct KeplerReference {
    double RadiusKpc; // r0: the measurement circle at the edge of the visible disc
    double SpeedKms;  // v(r0): the table's velocity there
};

// r0 and v(r0) at the galaxy's visible edge (Galaxy::VisibleEdgePosition), from its table.
KeplerReference VisibleDiscEdge(const Galaxy& galaxy);

// The same edge with the students' own v(r0): from their value at the log's galaxy's edge
// position, or else at its mirror on the other side; none when they have computed neither.
std::optional<KeplerReference> StudentDiscEdge(const MeasurementLog& log);

// v(r) = v(r0) * sqrt(r0 / r), meaningful outside the disc (r >= r0).
double KeplerSpeedKms(const KeplerReference& edge, double radiusKpc);

} // namespace model
