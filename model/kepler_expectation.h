// What the rotation would be if the galaxy's mass were all in its visible disc: beyond the
// disc's edge r0 the gas would orbit like planets round the sun, v(r) = v(r0) * sqrt(r0 / r).
// The measured curve stays flat out there instead; the gap is the lesson's pointer to dark
// matter.
#pragma once

#include "model/measurement_log.h"

#include <optional>

namespace model {

// The visible disc of NGC3198 on the sky picture spans about columns 290..515 around the centre
// column 400, that is 3.3 arcminutes to the left and 3.45 to the right at 33.333 pixels per
// arcminute. The table position nearest that edge is 3.5 arcminutes: position 16 (and its mirror
// 42), 9.37 kpc from the centre, where the table's velocity is 157 km/s.
inline constexpr int VisibleDiscEdgePosition = 16;
inline constexpr int MirroredDiscEdgePosition = 42;

struct KeplerReference {
    double RadiusKpc; // r0: the measurement circle at the edge of the visible disc
    double SpeedKms;  // v(r0): the table's velocity there
};

// r0 and v(r0), from the rotation table (which must be filled).
KeplerReference VisibleDiscEdge();

// The same edge with the students' own v(r0): from their value at the edge position, or else at
// its mirror on the other side; none when they have computed neither.
std::optional<KeplerReference> StudentDiscEdge(const MeasurementLog& log);

// v(r) = v(r0) * sqrt(r0 / r), meaningful outside the disc (r >= r0).
double KeplerSpeedKms(const KeplerReference& edge, double radiusKpc);

} // namespace model
