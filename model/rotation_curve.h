// The measured rotation curve as the chart plots it: speed against distance from the centre,
// both as magnitudes, with the side of the galaxy each point was measured on.
#pragma once

#include "model/measurement_log.h"

#include <vector>

namespace model {

// Left of the centre as drawn the gas comes towards us (positive velocities), right of it the
// gas moves away.
enum class GalaxySide { Left, Centre, Right };

struct CurvePoint {
    double RadiusKpc = 0; // |distance of the measurement circle|
    double SpeedKms = 0;  // |rotation velocity|
    GalaxySide Side = GalaxySide::Centre;
};

GalaxySide SideOf(int position);

// One point per row of the log, in the log's order.
std::vector<CurvePoint> RotationCurvePoints(const MeasurementLog& log);

// One point per row that holds the students' own velocity, with that velocity as its speed.
std::vector<CurvePoint> StudentCurvePoints(const MeasurementLog& log);

} // namespace model
