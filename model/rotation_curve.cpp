/*
 * Turns the log's rows into chart points by dropping the signs of distance and speed; the side,
 * taken from the position number relative to the centre, keeps what the lost sign told.
 */
#include "model/rotation_curve.h"

#include "model/rotation_table.h"

#include <cmath>

namespace model {

GalaxySide SideOf(int position) {
    if (position < CentrePosition)
        return GalaxySide::Left;
    if (position > CentrePosition)
        return GalaxySide::Right;
    return GalaxySide::Centre;
}

std::vector<CurvePoint> RotationCurvePoints(const MeasurementLog& log) {
    std::vector<CurvePoint> points;
    points.reserve(log.Size());
    for (const LogRow& row : log.Rows())
        points.push_back({std::fabs(row.Quantities.RingDistanceKpc),
                          std::fabs(row.Quantities.VelocityKms), SideOf(row.Position)});
    return points;
}

// Rows without a student value are skipped, so a point's index here need not match its row's index
// in the log.
std::vector<CurvePoint> StudentCurvePoints(const MeasurementLog& log) {
    std::vector<CurvePoint> points;
    for (const LogRow& row : log.Rows())
        if (row.StudentVelocityKms)
            points.push_back({std::fabs(row.Quantities.RingDistanceKpc),
                              std::fabs(*row.StudentVelocityKms), SideOf(row.Position)});
    return points;
}

} // namespace model
