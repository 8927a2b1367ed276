#pragma once

#include <array>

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

// The table indexed by the up-down control's position, so it is read 1-based.
//
// A position outside FirstPosition..LastPosition is a caller's bug: debug builds stop on an
// assertion, release builds clamp it to the nearest valid position, so the table is never read
// out of bounds.
class RotationTableData {
public:
    const MeasurementPoint& operator[](int position) const;

private:
    friend void FillRotationTable();
    std::array<MeasurementPoint, PositionCount> entries_{};
};

// Written once by FillRotationTable(), read-only afterwards.
extern RotationTableData RotationTable;

// Stores the 57 entries; calling it again stores the same contents.
void FillRotationTable();

} // namespace model
