#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace model {

// One measuring position: where the telescope looks and how fast the gas rotates there.
struct MeasurementPoint {
    double AngleArcmin; // from the galaxy centre; positive left of it as drawn
    double VelocityKms; // real rotation velocity, before the inclination is applied
};

inline constexpr int FirstPosition = 1;
inline constexpr int CentrePosition = 29;
inline constexpr int LastPosition = 57;
inline constexpr int PositionCount = LastPosition - FirstPosition + 1;
// Where the telescope points when the program starts, as the form description's up-down does.
inline constexpr int StartPosition = 18;

// The table indexed by the up-down control's position, so it is read 1-based.
//
// A position outside FirstPosition..LastPosition is a caller's bug: debug builds stop on an
// assertion, release builds clamp it to the nearest valid position, so the table is never read
// out of bounds.
class RotationTableData {
public:
    // The 57 entries, as the program has always filled them; computed by the compiler.
    static constexpr RotationTableData Build();
    // Another galaxy's 57 entries, from its left end to its right end.
    static constexpr RotationTableData
    FromPoints(const std::array<MeasurementPoint, PositionCount>& points) {
        RotationTableData table;
        table.entries_ = points;
        return table;
    }

    constexpr const MeasurementPoint& operator[](int position) const {
        assert(position >= FirstPosition && position <= LastPosition &&
               "measurement position outside 1..57");
        const int clamped = position < FirstPosition  ? FirstPosition
                            : position > LastPosition ? LastPosition
                                                      : position;
        return entries_[slot(clamped)];
    }

private:
    static constexpr std::size_t slot(int position) {
        return static_cast<std::size_t>(position - FirstPosition);
    }

    std::array<MeasurementPoint, PositionCount> entries_{};
};

constexpr RotationTableData RotationTableData::Build() {
    // Every angle is a literal, and so is every velocity from the left end to the centre; the
    // right half's velocities are mirrored from those below.
    constexpr std::array<double, PositionCount> angles = {
        11, 10.5,  10,   9.5,   9,  8.5,   8,    7.5,   7,  6.5,  6,   5.5,  5,  4.5,   4,    3.5,
        3,  2.75,  2.5,  2.25,  2,  1.75,  1.5,  1.25,  1,  0.75, 0.5, 0.25, 0,  -0.25, -0.5, -0.75,
        -1, -1.25, -1.5, -1.75, -2, -2.25, -2.5, -2.75, -3, -3.5, -4,  -4.5, -5, -5.5,  -6,   -6.5,
        -7, -7.5,  -8,   -8.5,  -9, -9.5,  -10,  -10.5, -11};
    constexpr std::array<double, CentrePosition> leftVelocities = {
        149, 150, 150, 149, 148, 148, 147, 146, 148, 149, 150, 153, 154, 153, 153,
        157, 156, 155, 152, 148, 147, 145, 142, 134, 123, 110, 92,  55,  0};

    RotationTableData table;
    auto& entries = table.entries_;
    for (int p = FirstPosition; p <= LastPosition; ++p)
        entries[slot(p)].AngleArcmin = angles[slot(p)];
    for (int p = FirstPosition; p <= CentrePosition; ++p)
        entries[slot(p)].VelocityKms = leftVelocities[slot(p)];
    // Ascending order; the centre keeps its literal positive zero.
    for (int k = CentrePosition + 1; k <= LastPosition; ++k)
        entries[slot(k)].VelocityKms =
            -1 * entries[slot(FirstPosition + LastPosition - k)].VelocityKms;
    return table;
}

// Fixed when the program is compiled; nothing writes it.
inline constexpr RotationTableData RotationTable = RotationTableData::Build();

} // namespace model
