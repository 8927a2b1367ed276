#include "model/rotation_table.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace model {

RotationTableData RotationTable;

namespace {

std::size_t Slot(int position) {
    return static_cast<std::size_t>(position - FirstPosition);
}

} // namespace

const MeasurementPoint& RotationTableData::operator[](int position) const {
    assert(position >= FirstPosition && position <= LastPosition &&
           "measurement position outside 1..57");
    return entries_[Slot(std::clamp(position, FirstPosition, LastPosition))];
}

void FillRotationTable() {
    // Every angle is a literal, and so is every velocity from the left end to the centre; the
    // right half's velocities are mirrored from those below.
    static constexpr std::array<double, PositionCount> angles = {
        11, 10.5,  10,   9.5,   9,  8.5,   8,    7.5,   7,  6.5,  6,   5.5,  5,  4.5,   4,    3.5,
        3,  2.75,  2.5,  2.25,  2,  1.75,  1.5,  1.25,  1,  0.75, 0.5, 0.25, 0,  -0.25, -0.5, -0.75,
        -1, -1.25, -1.5, -1.75, -2, -2.25, -2.5, -2.75, -3, -3.5, -4,  -4.5, -5, -5.5,  -6,   -6.5,
        -7, -7.5,  -8,   -8.5,  -9, -9.5,  -10,  -10.5, -11};
    static constexpr std::array<double, CentrePosition> leftVelocities = {
        149, 150, 150, 149, 148, 148, 147, 146, 148, 149, 150, 153, 154, 153, 153,
        157, 156, 155, 152, 148, 147, 145, 142, 134, 123, 110, 92,  55,  0};

    auto& entries = RotationTable.entries_;
    for (int p = FirstPosition; p <= LastPosition; ++p) {
        entries[Slot(p)].AngleArcmin = angles[Slot(p)];
    }
    for (int p = FirstPosition; p <= CentrePosition; ++p) {
        entries[Slot(p)].VelocityKms = leftVelocities[Slot(p)];
    }
    // Ascending order; the centre keeps its literal positive zero.
    for (int k = CentrePosition + 1; k <= LastPosition; ++k) {
        entries[Slot(k)].VelocityKms =
            -1 * entries[Slot(FirstPosition + LastPosition - k)].VelocityKms;
    }
}

} // namespace model
