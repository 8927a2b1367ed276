// Where the drawings meet the pictures. The picture generator and the overlay drawing both read
// these, so the red rim lines of the sky picture and the drawn beam, or the axis lines and the
// trace, can never drift apart.
#pragma once

namespace geometry {

struct PixelPoint {
    int x;
    int y;
};

// Sky picture (800 x 720) and the beam drawn over it.
namespace sky {
inline constexpr int Width = 800;
inline constexpr int Height = 720;
// Horizontal scale: 33.333, not 100/3, so the columns come out as they always have.
inline constexpr long double PixelsPerArcmin = 33.333L;
inline constexpr long double CentreColumn = 400.0L;
// The beam spot's bounding box rows (bottom row exclusive) and half width.
inline constexpr int SpotTop = 99;
inline constexpr int SpotBottom = 111;
inline constexpr int SpotHalfWidth = 8;
// The galaxy's major axis, where the beam lines meet the spot.
inline constexpr int AxisRow = 105;
// Inner edges of the dish rim: the picture's red lines end here and the drawn ones begin.
inline constexpr PixelPoint LeftRim{378, 665};
inline constexpr PixelPoint RightRim{420, 665};
} // namespace sky

// Spectrum axis picture (210 x 130) and the trace drawn under it.
namespace spectrum {
inline constexpr int Width = 210;
inline constexpr int Height = 130;
inline constexpr PixelPoint TraceStart{1, 84};
// A channel height h is drawn at row Baseline - h.
inline constexpr int Baseline = 86;
// Channel i is drawn at column i + ChannelToColumn.
inline constexpr int ChannelToColumn = -10;
// The black axis, two rows thick.
inline constexpr int AxisTopRow = 89;
inline constexpr int AxisBottomRow = 90;
// Columns where the trace puts 1419, 1420 and 1421 MHz, and a source at rest (channel 132).
inline constexpr int Column1419MHz = 24;
inline constexpr int Column1420MHz = 94;
inline constexpr int Column1421MHz = 164;
inline constexpr int RestColumn = 122;
} // namespace spectrum

} // namespace geometry
