/*
 * Draws both overlays through canvas calls at positions from the shared geometry constants: the
 * spot and its two lines hang on one column computed from the angle, and the trace is one
 * connected polyline.
 */
#include "ui/form/drawing/OverlayDrawing.h"

#include "ui/form/drawing/picture_geometry.h"

#include <cmath>

namespace overlay {

namespace sky = geometry::sky;
namespace axis = geometry::spectrum;

int BeamColumn(double angleArcmin) {
    const long double angle = angleArcmin;
    // nearbyint rounds ties to even under the default rounding mode.
    return static_cast<int>(std::nearbyint(sky::CentreColumn - sky::PixelsPerArcmin * angle));
}

void DrawBeamAt(vcl::TCanvas& canvas, double angleArcmin) {
    const int r = BeamColumn(angleArcmin);
    canvas.Pen.Color = vcl::clRed;
    canvas.Brush.Color = vcl::clRed;
    canvas.Ellipse(r - sky::SpotHalfWidth, sky::SpotTop, r + sky::SpotHalfWidth, sky::SpotBottom);
    // The right rim's line ends at the spot's left side and the left rim's at its right side,
    // which makes them cross.
    canvas.MoveTo(sky::RightRim.x, sky::RightRim.y);
    canvas.LineTo(r - sky::SpotHalfWidth, sky::AxisRow);
    canvas.MoveTo(sky::LeftRim.x, sky::LeftRim.y);
    canvas.LineTo(r + sky::SpotHalfWidth, sky::AxisRow);
}

void DrawTraceOf(vcl::TCanvas& canvas, const model::SpectrumTrace& trace) {
    canvas.Pen.Color = vcl::clBlue;
    canvas.MoveTo(axis::TraceStart.x, axis::TraceStart.y);
    // Channels count from 1, Heights from 0. An empty trace only moves the pen.
    for (int i = 1; i <= static_cast<int>(trace.Heights.size()); ++i)
        canvas.LineTo(i + axis::ChannelToColumn,
                      axis::Baseline - trace.Heights[static_cast<std::size_t>(i - 1)]);
}

} // namespace overlay
