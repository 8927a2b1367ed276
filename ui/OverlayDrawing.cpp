// The beam over the sky picture and the spectrum trace over the axis picture.
#include "model/rotation_table.h"
#include "model/spectrum.h"
#include "ui/Unit1.h"
#include "ui/vcl/TPaintBox.h"

#include <cmath>

namespace {

constexpr long double PixelsPerArcmin = 33.333L;
constexpr long double CentreColumn = 400.0L;
constexpr int SpotTop = 99;
constexpr int SpotBottom = 111;
constexpr int SpotHalfWidth = 8;
// Midway between SpotTop and SpotBottom, (99 + 111) / 2 = 105, so the beam's edges end level with
// the spot's centre.
constexpr int AxisRow = 105;
constexpr QPoint LeftRim(378, 665);
constexpr QPoint RightRim(420, 665);

constexpr QPoint TraceStart(1, 84);
constexpr int Baseline = 86;
// Sample i, counted from 1, lands in column i - 10: the first at -9, the tenth at 0, so nine
// samples fall left of column 0.
constexpr int ChannelToColumn = -10;

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

} // namespace

void TForm1::DrawBeam() {
    // Leaves before Refresh, so the earlier drawing stays, and CurrentPosition is not used as a
    // table index until it is in range.
    if (!HasPosition())
        return;
    PaintBox1->Refresh();
    // Positive angles move the spot left: 3 arcminutes give 400 - 99.999 = 300.001, so r is 300.
    const auto angle = static_cast<long double>(model::RotationTable[CurrentPosition].AngleArcmin);
    // nearbyint rounds ties to even under the default rounding mode.
    const int r = static_cast<int>(std::nearbyint(CentreColumn - PixelsPerArcmin * angle));
    TCanvas* canvas = PaintBox1->Canvas();
    canvas->Pen.Color = Red;
    canvas->Brush.Color = Red;
    canvas->Ellipse(r - SpotHalfWidth, SpotTop, r + SpotHalfWidth, SpotBottom);
    // Each rim is joined to the opposite side of the spot, so the two lines cross on the way.
    canvas->MoveTo(RightRim.x(), RightRim.y());
    canvas->LineTo(r - SpotHalfWidth, AxisRow);
    canvas->MoveTo(LeftRim.x(), LeftRim.y());
    canvas->LineTo(r + SpotHalfWidth, AxisRow);
}

void TForm1::DrawSpectrum() {
    if (!HasPosition())
        return;
    PaintBox2->Refresh();
    TCanvas* canvas = PaintBox2->Canvas();
    canvas->Pen.Color = Blue;
    const model::SpectrumTrace trace =
        model::GenerateSpectrum(model::RotationTable[CurrentPosition].VelocityKms);
    canvas->MoveTo(TraceStart.x(), TraceStart.y());
    for (int i = 1; i <= static_cast<int>(trace.Heights.size()); ++i)
        canvas->LineTo(i + ChannelToColumn, Baseline - trace.Heights[i - 1]);
}
