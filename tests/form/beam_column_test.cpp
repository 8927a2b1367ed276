// The beam's column over the sky picture for every position, as the desktop edition draws it.
// BeamColumn works in long double, 80-bit extended on x86 but a 128-bit quad in the browser
// build, where 33.333 is stored more exactly; no column lies near a rounding tie (the nearest is
// 0.16 of a pixel away), and this table keeps both editions on the same columns.
#include "model/rotation_table.h"
#include "ui/form/drawing/OverlayDrawing.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

namespace {

constexpr std::array<int, model::PositionCount> ColumnOfPosition = {
    33,  50,  67,  83,  100, 117, 133, 150, 167, 183, 200, 217, 233, 250, 267, 283, 300, 308, 317,
    325, 333, 342, 350, 358, 367, 375, 383, 392, 400, 408, 417, 425, 433, 442, 450, 458, 467, 475,
    483, 492, 500, 517, 533, 550, 567, 583, 600, 617, 633, 650, 667, 683, 700, 717, 733, 750, 767};

TEST(BeamColumnTest, EveryPositionHasItsColumn) {
    for (int p = model::FirstPosition; p <= model::LastPosition; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(overlay::BeamColumn(model::RotationTable[p].AngleArcmin),
                  ColumnOfPosition[static_cast<std::size_t>(p - model::FirstPosition)]);
    }
}

} // namespace
