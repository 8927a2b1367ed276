// The rotation curve as a scientific chart: |v| against |r| with ticks, German axis titles with
// units, a legend, the two sides of the galaxy told apart by their markers (a filled circle on
// the left side, an open square on the right), and, on request, the Kepler expectation beyond
// the visible disc. Drawn with the canvas's smooth painter, so it is sharp at every scale.
#pragma once

#include "model/kepler_expectation.h"
#include "model/rotation_curve.h"
#include "ui/form/TCanvas.h"

#include <optional>
#include <string>
#include <vector>

namespace chart {

struct ChartContent {
    std::vector<model::CurvePoint> Points;
    // The students compute v themselves: no speeds are shown, and no Kepler curve either.
    bool SpeedsHidden = false;
    // The Kepler curve is drawn when this is set.
    std::optional<model::KeplerReference> Kepler;
    std::string DecimalSeparator = ".";
};

inline constexpr double MaxRadiusKpc = 30;
inline constexpr double MaxSpeedKms = 200;

inline constexpr vcl::TColor Background{255, 255, 255};
inline constexpr vcl::TColor LeftSideColour{0, 114, 178};
inline constexpr vcl::TColor RightSideColour{213, 94, 0};
inline constexpr vcl::TColor KeplerColour{0, 0, 0};

// Where the plot lies in a chart of the given logical size, and where values land in it.
class ChartFrame {
public:
    ChartFrame(double width, double height);

    [[nodiscard]] double Left() const { return left_; }
    [[nodiscard]] double Right() const { return right_; }
    [[nodiscard]] double Top() const { return top_; }
    [[nodiscard]] double Bottom() const { return bottom_; }
    [[nodiscard]] double Width() const { return width_; }
    [[nodiscard]] double Height() const { return height_; }

    [[nodiscard]] double X(double radiusKpc) const;
    [[nodiscard]] double Y(double speedKms) const;

private:
    double width_;
    double height_;
    double left_;
    double right_;
    double top_;
    double bottom_;
};

// Draws the whole chart over the canvas, background included. The chart's logical size is the
// canvas's image size over its scale.
void DrawRotationChart(vcl::TCanvas& canvas, const ChartContent& content);

} // namespace chart
