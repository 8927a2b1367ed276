#include "ui/form/drawing/RotationChart.h"

#include "model/enclosed_mass.h"
#include "model/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace chart {

namespace {

using vcl::TColor;
using vcl::THorizontalAlign;
using vcl::TPointF;
using vcl::TSmoothPainter;
using vcl::TStroke;
using vcl::TTextFont;

constexpr TColor Ink{0, 0, 0};
constexpr TColor GridColour{221, 221, 221};
constexpr TColor NoteColour{90, 90, 90};
constexpr TColor EdgeColour{140, 140, 140};

// Ticks in whole kpc and km/s: a minor tick every step, a labelled one every `Major` steps.
constexpr int RadiusTickKpc = 1;
constexpr int RadiusTicksPerMajor = 5;
// The y axis of each quantity: a minor tick every `Tick`, a labelled one every `PerMajor`.
struct ValueAxis {
    double Max;
    int Tick;
    int PerMajor;
    const char* Title;
};
constexpr ValueAxis SpeedAxis{MaxSpeedKms, 10, 5, "Rotationsgeschwindigkeit v in km/s"};
// The font has no superscript zero and no sun symbol.
constexpr ValueAxis MassAxis{MaxMassUnits, 1, 5, "Masse M(r) in 10 Milliarden Sonnenmassen"};
constexpr ValueAxis ModelSpeedAxis{MaxModelSpeedKms, 10, 5, "Rotationsgeschwindigkeit v in km/s"};

// The model's curves, each told apart by its dash as well as by its colour.
constexpr TStroke GasStroke{GasColour, 2, 2, 3};
constexpr TStroke StarsStroke{StarsColour, 2, 9, 4};
constexpr TStroke VisibleStroke{VisibleColour, 2, 10, 3, 2};
constexpr TStroke HaloStroke{HaloColour, 2, 4, 4};
constexpr TStroke SumStroke{SumColour, 2.5};
constexpr double ErrorCap = 3;
constexpr double PublishedMarkerRadius = 2.5;
constexpr double MajorTick = 6;
constexpr double MinorTick = 3;

constexpr double MarkerRadius = 3.5;
constexpr double MarkerHalfSide = 5.5;
constexpr double DiamondHalfDiagonal = 6;
constexpr double KeplerWidth = 2;
constexpr int KeplerSamplesPerKpc = 4;

constexpr TTextFont TitleFont{15, true};
constexpr TTextFont AxisTitleFont{13, true};
constexpr TTextFont TickFont{12, false};
constexpr TTextFont LegendFont{12, false};
constexpr TTextFont NoteFont{13, false};

// Lines of a whole number of device pixels, placed on the device grid so they are not smeared
// over two rows of pixels.
class DeviceGrid {
public:
    explicit DeviceGrid(double scale) : scale_(scale) {}

    // The width of a hairline: one device pixel per whole logical pixel, at least one.
    [[nodiscard]] double Hairline() const { return devicePixels(1) / scale_; }

    // The nearest position where a line `logicalWidth` wide covers whole device pixels.
    [[nodiscard]] double Snap(double logical, double logicalWidth) const {
        const double device = logical * scale_;
        const long width = std::lround(logicalWidth * scale_);
        const double snapped =
            width % 2 == 1 ? std::floor(device) + 0.5 : static_cast<double>(std::lround(device));
        return snapped / scale_;
    }

private:
    [[nodiscard]] double devicePixels(double logical) const {
        return std::max(1.0, std::round(logical * scale_));
    }

    double scale_;
};

void Line(TSmoothPainter& painter, TPointF a, TPointF b, const TStroke& stroke) {
    painter.Path({a, b}, false, stroke, std::nullopt);
}

void DrawCircleMarker(TSmoothPainter& painter, TPointF at) {
    painter.Ellipse(at, MarkerRadius, MarkerRadius, TStroke{LeftSideColour, 1}, LeftSideColour);
}

void DrawSquareMarker(TSmoothPainter& painter, TPointF at) {
    const double h = MarkerHalfSide;
    painter.Path(
        {{at.x - h, at.y - h}, {at.x + h, at.y - h}, {at.x + h, at.y + h}, {at.x - h, at.y + h}},
        true, TStroke{RightSideColour, 1.5}, Background);
}

// A diamond, so the students' values stand apart from both sides' markers.
void DrawStudentMarker(TSmoothPainter& painter, TPointF at) {
    const double d = DiamondHalfDiagonal;
    painter.Path({{at.x, at.y - d}, {at.x + d, at.y}, {at.x, at.y + d}, {at.x - d, at.y}}, true,
                 TStroke{StudentColour, 1}, StudentColour);
}

const ValueAxis& AxisOf(const ChartContent& content) {
    if (content.MassModel)
        return ModelSpeedAxis;
    return content.Quantity == ChartQuantity::Mass ? MassAxis : SpeedAxis;
}

// The point's value on the y axis.
double ValueOf(const model::CurvePoint& point, ChartQuantity quantity) {
    if (quantity == ChartQuantity::Speed)
        return point.SpeedKms;
    return model::EnclosedMassSolarMasses(point.SpeedKms, point.RadiusKpc) /
           model::MassUnitSolarMasses;
}

void DrawAxes(TSmoothPainter& painter, const ChartFrame& frame, const DeviceGrid& grid,
              const ValueAxis& valueAxis) {
    const double hairline = grid.Hairline();
    const TStroke axis{Ink, hairline};
    const TStroke gridLine{GridColour, hairline};
    const double left = grid.Snap(frame.Left(), hairline);
    const double right = grid.Snap(frame.Right(), hairline);
    const double top = grid.Snap(frame.Top(), hairline);
    const double bottom = grid.Snap(frame.Bottom(), hairline);

    const int radiusTicks = static_cast<int>(MaxRadiusKpc) / RadiusTickKpc;
    const int valueTicks = static_cast<int>(valueAxis.Max) / valueAxis.Tick;
    // Grid lines at the labelled ticks inside the plot.
    for (int i = RadiusTicksPerMajor; i < radiusTicks; i += RadiusTicksPerMajor) {
        const double x = grid.Snap(frame.X(i * RadiusTickKpc), hairline);
        Line(painter, {x, top}, {x, bottom}, gridLine);
    }
    for (int i = valueAxis.PerMajor; i < valueTicks; i += valueAxis.PerMajor) {
        const double y = grid.Snap(frame.Y(i * valueAxis.Tick), hairline);
        Line(painter, {left, y}, {right, y}, gridLine);
    }
    painter.Path({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, true, axis,
                 std::nullopt);

    // Ticks point out of the plot, so no data point hides them.
    for (int i = 0; i <= radiusTicks; ++i) {
        const bool major = i % RadiusTicksPerMajor == 0;
        const double x = grid.Snap(frame.X(i * RadiusTickKpc), hairline);
        Line(painter, {x, bottom}, {x, bottom + (major ? MajorTick : MinorTick)}, axis);
        if (major)
            painter.Text(std::to_string(i * RadiusTickKpc), {x, bottom + MajorTick + 13}, TickFont,
                         Ink, THorizontalAlign::Centre, false);
    }
    for (int i = 0; i <= valueTicks; ++i) {
        const bool major = i % valueAxis.PerMajor == 0;
        const double y = grid.Snap(frame.Y(i * valueAxis.Tick), hairline);
        Line(painter, {left - (major ? MajorTick : MinorTick), y}, {left, y}, axis);
        if (major)
            painter.Text(std::to_string(i * valueAxis.Tick), {left - MajorTick - 3, y + 4},
                         TickFont, Ink, THorizontalAlign::Right, false);
    }

    painter.Text("Abstand vom Zentrum r in kpc",
                 {(frame.Left() + frame.Right()) / 2, frame.Height() - 10}, AxisTitleFont, Ink,
                 THorizontalAlign::Centre, false);
    painter.Text(valueAxis.Title, {17, (frame.Top() + frame.Bottom()) / 2}, AxisTitleFont, Ink,
                 THorizontalAlign::Centre, true);
}

void DrawKepler(TSmoothPainter& painter, const ChartFrame& frame, const DeviceGrid& grid,
                const model::KeplerReference& edge, const std::string& separator,
                ChartQuantity quantity) {
    // Where the visible disc ends: the curve starts there.
    const double hairline = grid.Hairline();
    const double x0 = grid.Snap(frame.X(edge.RadiusKpc), hairline);
    painter.Path({{x0, frame.Top()}, {x0, frame.Bottom()}}, false,
                 TStroke{EdgeColour, hairline, 4, 3}, std::nullopt);
    painter.Text("Rand der sichtbaren Scheibe (" +
                     model::FormatFixed(edge.RadiusKpc, 5, 2, separator) + " kpc)",
                 {x0 + 5, frame.Top() + 16}, LegendFont, NoteColour, THorizontalAlign::Left, false);

    if (quantity == ChartQuantity::Mass) {
        // No mass beyond r0: M(r) stays M(r0).
        const double y = frame.Y(ValueOf({edge.RadiusKpc, edge.SpeedKms}, quantity));
        painter.Path({{frame.X(edge.RadiusKpc), y}, {frame.X(MaxRadiusKpc), y}}, false,
                     TStroke{KeplerColour, KeplerWidth}, std::nullopt);
        return;
    }
    // Straight pieces a quarter kpc long follow the curve to well within a pixel.
    std::vector<TPointF> curve;
    const auto samples =
        static_cast<int>(std::ceil((MaxRadiusKpc - edge.RadiusKpc) * KeplerSamplesPerKpc));
    for (int i = 0; i <= samples; ++i) {
        const double r =
            std::min(edge.RadiusKpc + static_cast<double>(i) / KeplerSamplesPerKpc, MaxRadiusKpc);
        curve.push_back({frame.X(r), frame.Y(model::KeplerSpeedKms(edge, r))});
    }
    painter.Path(curve, false, TStroke{KeplerColour, KeplerWidth}, std::nullopt);
}

void DrawPoints(TSmoothPainter& painter, const ChartFrame& frame, const ValueAxis& axis,
                const std::vector<model::CurvePoint>& points, ChartQuantity quantity) {
    for (const model::CurvePoint& point : points) {
        const double value = ValueOf(point, quantity);
        // A value beyond the top of the axis would be drawn over the title: it is left out (the
        // table still holds it).
        if (value > axis.Max)
            continue;
        const TPointF at{frame.X(point.RadiusKpc), frame.Y(value)};
        // The centre belongs to both sides.
        if (point.Side != model::GalaxySide::Left)
            DrawSquareMarker(painter, at);
        if (point.Side != model::GalaxySide::Right)
            DrawCircleMarker(painter, at);
    }
}

void DrawStudentPoints(TSmoothPainter& painter, const ChartFrame& frame, const ValueAxis& axis,
                       const std::vector<model::CurvePoint>& points, ChartQuantity quantity) {
    for (const model::CurvePoint& point : points) {
        const double value = ValueOf(point, quantity);
        if (value <= axis.Max)
            DrawStudentMarker(painter, {frame.X(point.RadiusKpc), frame.Y(value)});
    }
}

// A curve of the model, kept inside the plot: a speed beyond the axis runs along its edge.
void DrawCurve(TSmoothPainter& painter, const ChartFrame& frame, const ValueAxis& axis,
               const CurveLine& curve, const TStroke& stroke) {
    if (curve.Points.size() < 2)
        return;
    std::vector<TPointF> line;
    line.reserve(curve.Points.size());
    for (const model::CurvePoint& point : curve.Points)
        line.push_back({frame.X(std::clamp(point.RadiusKpc, 0.0, MaxRadiusKpc)),
                        frame.Y(std::clamp(point.SpeedKms, 0.0, axis.Max))});
    painter.Path(line, false, stroke, std::nullopt);
}

void DrawPublishedMarker(TSmoothPainter& painter, TPointF at) {
    painter.Ellipse(at, PublishedMarkerRadius, PublishedMarkerRadius, TStroke{PublishedColour, 1},
                    PublishedColour);
}

void DrawPublished(TSmoothPainter& painter, const ChartFrame& frame, const DeviceGrid& grid,
                   const std::vector<ErrorBarPoint>& points) {
    const double hairline = grid.Hairline();
    const TStroke bar{PublishedColour, hairline};
    for (const ErrorBarPoint& point : points) {
        const double x = grid.Snap(frame.X(point.RadiusKpc), hairline);
        const double low = frame.Y(std::max(0.0, point.SpeedKms - point.ErrorKms));
        const double high = frame.Y(std::min(MaxModelSpeedKms, point.SpeedKms + point.ErrorKms));
        Line(painter, {x, low}, {x, high}, bar);
        Line(painter, {x - ErrorCap, low}, {x + ErrorCap, low}, bar);
        Line(painter, {x - ErrorCap, high}, {x + ErrorCap, high}, bar);
        DrawPublishedMarker(painter, {x, frame.Y(point.SpeedKms)});
    }
}

void DrawMassModel(TSmoothPainter& painter, const ChartFrame& frame, const DeviceGrid& grid,
                   const ValueAxis& axis, const MassModelCurves& model) {
    DrawCurve(painter, frame, axis, model.Gas, GasStroke);
    DrawCurve(painter, frame, axis, model.Stars, StarsStroke);
    DrawCurve(painter, frame, axis, model.Visible, VisibleStroke);
    DrawCurve(painter, frame, axis, model.Halo, HaloStroke);
    DrawCurve(painter, frame, axis, model.Sum, SumStroke);
    DrawPublished(painter, frame, grid, model.Published);
}

enum class LegendSymbol { LeftSide, RightSide, Student, Kepler, Published, Line };

struct LegendEntry {
    const char* text;
    LegendSymbol symbol;
    TStroke stroke{};
};

// The model's page names its own parts; the students' points are "Eigene Messung" there.
std::vector<LegendEntry> MassModelLegend(const ChartContent& content) {
    const MassModelCurves& model = *content.MassModel;
    std::vector<LegendEntry> entries;
    if (!model.Published.empty())
        entries.push_back({"Veröffentlichte Messung (SPARC)", LegendSymbol::Published});
    if (!content.StudentPoints.empty())
        entries.push_back({"Eigene Messung", LegendSymbol::Student});
    const std::array<std::pair<const CurveLine*, LegendEntry>, 5> curves = {{
        {&model.Gas, {"Gas", LegendSymbol::Line, GasStroke}},
        {&model.Stars, {"Sterne", LegendSymbol::Line, StarsStroke}},
        {&model.Visible, {"Sichtbare Materie", LegendSymbol::Line, VisibleStroke}},
        {&model.Halo, {"Dunkler Halo", LegendSymbol::Line, HaloStroke}},
        {&model.Sum, {"Summe", LegendSymbol::Line, SumStroke}},
    }};
    for (const auto& [curve, entry] : curves)
        if (curve->Points.size() >= 2)
            entries.push_back(entry);
    return entries;
}

void DrawLegend(TSmoothPainter& painter, const ChartFrame& frame, const DeviceGrid& grid,
                const ChartContent& content) {
    using Entry = LegendEntry;
    std::vector<Entry> entries;
    if (content.MassModel) {
        entries = MassModelLegend(content);
    } else if (!content.SpeedsHidden) {
        entries.push_back({"linke Seite (v > 0)", LegendSymbol::LeftSide});
        entries.push_back({"rechte Seite (v < 0)", LegendSymbol::RightSide});
    }
    if (!content.MassModel && !content.StudentPoints.empty())
        entries.push_back({"eigene Werte", LegendSymbol::Student});
    if (content.Kepler)
        entries.push_back({"Kepler-Erwartung (keine Masse außerhalb r₀)", LegendSymbol::Kepler});
    if (entries.empty())
        return;
    constexpr double RowHeight = 18;
    constexpr double SymbolWidth = 24;
    constexpr double Padding = 8;
    double textWidth = 0;
    for (const Entry& entry : entries)
        textWidth = std::max(textWidth, painter.TextWidth(entry.text, LegendFont));
    const double width = Padding + SymbolWidth + 6 + textWidth + Padding;
    const double height = Padding + RowHeight * static_cast<double>(entries.size()) + Padding - 4;
    // The lower right corner of the plot stays empty: the measured speeds are high out there.
    // Beneath the model's curves lies the gas, so its legend goes to the upper right, above the
    // flat curve.
    const double hairline = grid.Hairline();
    const double right = grid.Snap(frame.Right() - 10, hairline);
    const double bottom =
        grid.Snap(content.MassModel ? frame.Top() + 10 + height : frame.Bottom() - 10, hairline);
    const double left = grid.Snap(right - width, hairline);
    const double top = grid.Snap(bottom - height, hairline);
    painter.Path({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, true,
                 TStroke{EdgeColour, hairline}, Background);
    double y = top + Padding + RowHeight / 2 - 2;
    for (const Entry& entry : entries) {
        const TPointF symbol{left + Padding + SymbolWidth / 2, y};
        if (entry.symbol == LegendSymbol::LeftSide)
            DrawCircleMarker(painter, symbol);
        else if (entry.symbol == LegendSymbol::RightSide)
            DrawSquareMarker(painter, symbol);
        else if (entry.symbol == LegendSymbol::Student)
            DrawStudentMarker(painter, symbol);
        else if (entry.symbol == LegendSymbol::Published)
            DrawPublishedMarker(painter, symbol);
        else if (entry.symbol == LegendSymbol::Line)
            Line(painter, {symbol.x - SymbolWidth / 2, y}, {symbol.x + SymbolWidth / 2, y},
                 entry.stroke);
        else
            Line(painter, {symbol.x - SymbolWidth / 2, y}, {symbol.x + SymbolWidth / 2, y},
                 TStroke{KeplerColour, KeplerWidth});
        painter.Text(entry.text, {left + Padding + SymbolWidth + 6, y + 4}, LegendFont, Ink,
                     THorizontalAlign::Left, false);
        y += RowHeight;
    }
}

// The text in one line, or, where that is wider than `width` (a phone's narrow chart), in two,
// split at the space nearest its middle.
std::vector<std::string> LinesWithin(TSmoothPainter& painter, const std::string& text,
                                     const TTextFont& font, double width) {
    if (painter.TextWidth(text, font) <= width)
        return {text};
    const std::size_t middle = text.size() / 2;
    const std::size_t before = text.rfind(' ', middle);
    const std::size_t after = text.find(' ', middle);
    std::size_t split = before;
    if (split == std::string::npos ||
        (after != std::string::npos && after - middle < middle - before))
        split = after;
    if (split == std::string::npos)
        return {text};
    return {text.substr(0, split), text.substr(split + 1)};
}

void DrawNote(TSmoothPainter& painter, const ChartFrame& frame, const std::string& text) {
    constexpr double LineHeight = 17;
    const std::vector<std::string> lines =
        LinesWithin(painter, text, NoteFont, frame.Right() - frame.Left() - 24);
    const double extra = LineHeight * static_cast<double>(lines.size() - 1);
    const double x = (frame.Left() + frame.Right()) / 2;
    const double top = (frame.Top() + frame.Bottom()) / 2 - 16 - extra / 2;
    double width = 0;
    for (const std::string& line : lines)
        width = std::max(width, painter.TextWidth(line, NoteFont) + 24);
    painter.FillRect({x - width / 2, top, width, 26 + extra}, Background);
    for (std::size_t i = 0; i < lines.size(); ++i)
        painter.Text(lines[i], {x, top + 18 + LineHeight * static_cast<double>(i)}, NoteFont,
                     NoteColour, THorizontalAlign::Centre, false);
}

// Where the Kepler line would start, in the empty upper right of the plot; moved left where it
// would run past the plot's edge, and in two lines where the plot is narrower than the text.
void DrawKeplerMissing(TSmoothPainter& painter, const ChartFrame& frame, const std::string& text,
                       const model::Galaxy& galaxy) {
    constexpr double LineHeight = 15;
    const double start = frame.X(model::VisibleDiscEdge(galaxy).RadiusKpc) + 5;
    const double right = frame.Right() - 5;
    const double left = frame.Left() + 5;
    const std::vector<std::string> lines = LinesWithin(painter, text, LegendFont, right - left);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double x =
            std::max(left, std::min(start, right - painter.TextWidth(lines[i], LegendFont)));
        painter.Text(lines[i], {x, frame.Top() + 16 + LineHeight * static_cast<double>(i)},
                     LegendFont, NoteColour, THorizontalAlign::Left, false);
    }
}

} // namespace

ChartFrame::ChartFrame(double width, double height, double maxValue)
    : width_(width), height_(height), left_(64), right_(width - 18), top_(34), bottom_(height - 48),
      maxValue_(maxValue) {}

double ChartFrame::X(double radiusKpc) const {
    return left_ + (right_ - left_) * radiusKpc / MaxRadiusKpc;
}

double ChartFrame::Y(double value) const {
    return bottom_ - (bottom_ - top_) * value / maxValue_;
}

void DrawRotationChart(vcl::TCanvas& canvas, const ChartContent& content) {
    vcl::TSmoothDrawing drawing(canvas);
    if (!drawing.Active())
        return;
    const double scale = drawing.Scale();
    const ValueAxis& valueAxis = AxisOf(content);
    const ChartFrame frame(canvas.Image().Width() / scale, canvas.Image().Height() / scale,
                           valueAxis.Max);
    const DeviceGrid grid(scale);
    TSmoothPainter& painter = drawing.Painter();

    painter.FillRect({0, 0, frame.Width(), frame.Height()}, Background);
    const char* title = content.MassModel ? "Massenmodell von NGC3198"
                        : content.Quantity == ChartQuantity::Mass
                            ? "Eingeschlossene Masse in NGC3198"
                            : "Rotationskurve von NGC3198";
    painter.Text(title, {frame.Width() / 2, 21}, TitleFont, Ink, THorizontalAlign::Centre, false);
    DrawAxes(painter, frame, grid, valueAxis);
    if (content.MassModel) {
        DrawMassModel(painter, frame, grid, valueAxis, *content.MassModel);
        DrawStudentPoints(painter, frame, valueAxis, content.StudentPoints, content.Quantity);
        DrawLegend(painter, frame, grid, content);
        // The source under the title, so a saved or printed chart cites it too.
        painter.Text(content.MassModel->Source, {frame.Width() / 2, frame.Top() - 2}, LegendFont,
                     NoteColour, THorizontalAlign::Centre, false);
        return;
    }
    if (content.Kepler)
        DrawKepler(painter, frame, grid, *content.Kepler, content.DecimalSeparator,
                   content.Quantity);
    if (!content.SpeedsHidden)
        DrawPoints(painter, frame, valueAxis, content.Points, content.Quantity);
    DrawStudentPoints(painter, frame, valueAxis, content.StudentPoints, content.Quantity);
    DrawLegend(painter, frame, grid, content);
    if (!content.Score.empty())
        painter.Text(content.Score, {frame.Width() / 2, frame.Top() + 2}, LegendFont, Ink,
                     THorizontalAlign::Centre, false);
    if (!content.KeplerMissing.empty())
        DrawKeplerMissing(painter, frame, content.KeplerMissing, *content.Galaxy);
    if (content.SpeedsHidden && content.StudentPoints.empty())
        DrawNote(painter, frame, "Geschwindigkeiten ausgeblendet: v selbst berechnen");
    else if (!content.SpeedsHidden && content.Points.empty())
        DrawNote(painter, frame, "Noch keine Messwerte: „Messwert übernehmen“ trägt sie ein.");
}

} // namespace chart
