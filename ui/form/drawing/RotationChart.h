// The rotation curve as a scientific chart: |v| against |r| with ticks, German axis titles with
// units, a legend, the two sides of the galaxy told apart by their markers (a filled circle on
// the left side, an open square on the right), and, on request, the Kepler expectation beyond
// the visible disc. Drawn with the canvas's smooth painter, so it is sharp at every scale.
#pragma once

#include "model/galaxy.h"
#include "model/kepler_expectation.h"
#include "model/rotation_curve.h"
#include "ui/form/drawing/TCanvas.h"
#include "ui/form/drawing/TSmoothPainter.h"

#include <optional>
#include <string>
#include <vector>

namespace chart {

// What the y axis shows: the speed v(r), or the mass M(r) = v^2 r / G inside r.
enum class ChartQuantity { Speed, Mass };

// A published speed with its uncertainty.
struct ErrorBarPoint {
    double RadiusKpc = 0;
    double SpeedKms = 0;
    double ErrorKms = 0;
};

// A curve as straight pieces through (r, v) points.
struct CurveLine {
    std::vector<model::CurvePoint> Points;
};

// The mass model over the measured curve; a part left empty is switched off.
struct MassModelCurves {
    std::vector<ErrorBarPoint> Published;
    CurveLine Gas, Stars, Visible, Halo, Sum;
    // The source of the published values, cited under the title.
    std::string Source;
};

struct ChartContent {
    // The galaxy the points were measured in.
    const model::Galaxy* Galaxy = &model::StartGalaxy();
    std::vector<model::CurvePoint> Points;
    // The students' own values, drawn with a marker of their own whatever else is hidden.
    std::vector<model::CurvePoint> StudentPoints;
    // The students compute v themselves: the program's points are not drawn.
    bool SpeedsHidden = false;
    // The Kepler curve is drawn when this is set: the speed falling as 1/sqrt(r), or the mass
    // staying M(r0) beyond r0.
    std::optional<model::KeplerReference> Kepler;
    // Why the Kepler curve that was asked for is not drawn; empty when it is or was not asked.
    std::string KeplerMissing;
    // The result of "Prüfen", shown under the title; empty otherwise.
    std::string Score;
    // The log has no rows yet: the empty plot says how to fill it. An empty grid to plot by hand,
    // or a check that shows only some rows' points, says nothing of the kind.
    bool NoReadings = false;
    ChartQuantity Quantity = ChartQuantity::Speed;
    std::string DecimalSeparator = ".";
    // The chart of the mass model's page: the students' points are "Eigene Messung" there.
    std::optional<MassModelCurves> MassModel;
};

inline constexpr double MaxRadiusKpc = 30;
inline constexpr double MaxSpeedKms = 200;
// In 10^10 solar masses: the flat curve's mass at 30 kpc, about 17, fits.
inline constexpr double MaxMassUnits = 20;
// The mass model's sliders reach 250 km/s far out; "more stars" overshoots to about 200.
inline constexpr double MaxModelSpeedKms = 250;

inline constexpr vcl::TColor Background{255, 255, 255};
inline constexpr vcl::TColor LeftSideColour{0, 114, 178};
inline constexpr vcl::TColor RightSideColour{213, 94, 0};
inline constexpr vcl::TColor KeplerColour{0, 0, 0};
inline constexpr vcl::TColor StudentColour{0, 158, 115};
// The model's curves: colours of a palette that stays apart for the common colour-vision
// deficiencies, and each curve its own dash besides.
inline constexpr vcl::TColor PublishedColour{0, 0, 0};
inline constexpr vcl::TColor GasColour{86, 180, 233};
inline constexpr vcl::TColor StarsColour{230, 159, 0};
inline constexpr vcl::TColor VisibleColour{0, 114, 178};
inline constexpr vcl::TColor HaloColour{204, 121, 167};
inline constexpr vcl::TColor SumColour{0, 0, 0};

// A chart narrower than this is laid out for a phone: larger lettering, the legend below the
// plot, long lines wrapped. The desktop's charts are 453 and 620 logical pixels wide, a phone's
// at most 412 less the page's margins.
inline constexpr double CompactBelowWidth = 440;

// The height a chart shown `width` logical pixels wide gets, of one designed at the given size:
// the design's proportions, or, laid out for a phone, taller, so the legend below the plot
// leaves the plot room.
[[nodiscard]] double ChartHeightFor(double width, double designWidth, double designHeight);

// The room around the plot, in logical pixels.
struct ChartMargins {
    double Left = 64;
    double Right = 18;
    double Top = 34;
    double Bottom = 48;
};

// Where the plot lies in a chart of the given logical size, and where values land in it.
class ChartFrame {
public:
    // `maxValue` is the top of the y axis, in the unit of the quantity shown.
    ChartFrame(double width, double height, double maxValue = MaxSpeedKms,
               const ChartMargins& margins = {});

    [[nodiscard]] double Left() const { return left_; }
    [[nodiscard]] double Right() const { return right_; }
    [[nodiscard]] double Top() const { return top_; }
    [[nodiscard]] double Bottom() const { return bottom_; }
    [[nodiscard]] double Width() const { return width_; }
    [[nodiscard]] double Height() const { return height_; }

    [[nodiscard]] double X(double radiusKpc) const;
    [[nodiscard]] double Y(double value) const;

private:
    double width_;
    double height_;
    double left_;
    double right_;
    double top_;
    double bottom_;
    double maxValue_;
};

// Where a drawing put its parts, in the chart's logical pixels, so that whoever shows or prints
// it can tell that the lettering keeps clear of the data.
struct ChartLayout {
    vcl::TRectF Plot;
    // Empty where nothing of the kind was drawn.
    std::optional<vcl::TRectF> Legend;
    std::optional<vcl::TRectF> Score;
    // The source line, an empty plot's note, the Kepler line's label or what it lacks: each line.
    std::vector<vcl::TRectF> Notes;
    // Every marker of a value, a published value's error bar included.
    std::vector<vcl::TRectF> DataPoints;
    // The smallest lettering drawn, in logical pixels.
    int SmallestTextPx = 0;
};

// Whether two rectangles share any area.
[[nodiscard]] bool Overlap(const vcl::TRectF& a, const vcl::TRectF& b);

// Draws the whole chart over the canvas, background included. The chart's logical size is the
// canvas's image size over its scale. Nothing is drawn, and the layout is empty, where the
// canvas has no smooth painter.
ChartLayout DrawRotationChart(vcl::TCanvas& canvas, const ChartContent& content);

} // namespace chart
