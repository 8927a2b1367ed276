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

// The chart's lettering: on the desktop as it always was, on a phone at least 14 px.
struct Lettering {
    bool Compact;
    TTextFont Title;
    TTextFont AxisTitle;
    TTextFont Tick;
    TTextFont Legend;
    TTextFont Note;
    double LegendRow;
    double SubtitleLine;
};
constexpr Lettering WideLettering{false,       {15, true},  {13, true}, {12, false},
                                  {12, false}, {13, false}, 18,         16};
constexpr Lettering CompactLettering{true,        {16, true},  {14, true}, {14, false},
                                     {14, false}, {14, false}, 20,         18};

// Liberation Sans's ascent and descent, in parts of the pixel size.
constexpr double Ascent = 0.905;
constexpr double Descent = 0.212;

// What the drawing has placed so far, for the layout it reports.
class Placed {
public:
    explicit Placed(TSmoothPainter& painter) : painter_(painter) {}

    // Writes the text and returns the box it takes.
    vcl::TRectF Text(const std::string& text, TPointF anchor, const TTextFont& font, TColor colour,
                     THorizontalAlign align) {
        painter_.Text(text, anchor, font, colour, align, false);
        UsedFont(font);
        const double width = painter_.TextWidth(text, font);
        const double left = align == THorizontalAlign::Left     ? anchor.x
                            : align == THorizontalAlign::Centre ? anchor.x - width / 2
                                                                : anchor.x - width;
        return {left, anchor.y - Ascent * font.PixelSize, width,
                (Ascent + Descent) * font.PixelSize};
    }

    // Lettering of this size was drawn.
    void UsedFont(const TTextFont& font) {
        layout.SmallestTextPx = layout.SmallestTextPx == 0
                                    ? font.PixelSize
                                    : std::min(layout.SmallestTextPx, font.PixelSize);
    }

    ChartLayout layout;

private:
    TSmoothPainter& painter_;
};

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

// The text in as many lines as it needs to stay within `width`, broken between words.
std::vector<std::string> WrappedLines(TSmoothPainter& painter, const std::string& text,
                                      const TTextFont& font, double width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        std::string longer = line;
        if (!longer.empty())
            longer += ' ';
        longer += word;
        if (!line.empty() && painter.TextWidth(longer, font) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The text in one line, or in two split near the middle, or in as many as a phone's narrow
// chart needs.
std::vector<std::string> BalancedLines(TSmoothPainter& painter, const std::string& text,
                                       const TTextFont& font, double width) {
    std::vector<std::string> lines = LinesWithin(painter, text, font, width);
    if (std::any_of(lines.begin(), lines.end(),
                    [&](const std::string& line) { return painter.TextWidth(line, font) > width; }))
        lines = WrappedLines(painter, text, font, width);
    return lines;
}

// The box a marker reaching `half` from its centre takes.
vcl::TRectF Around(TPointF at, double half) {
    return {at.x - half, at.y - half, 2 * half, 2 * half};
}

void DrawAxes(Placed& placed, TSmoothPainter& painter, const ChartFrame& frame,
              const DeviceGrid& grid, const ValueAxis& valueAxis, const Lettering& letters) {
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
    const TTextFont& tick = letters.Tick;
    placed.UsedFont(tick);
    for (int i = 0; i <= radiusTicks; ++i) {
        const bool major = i % RadiusTicksPerMajor == 0;
        const double x = grid.Snap(frame.X(i * RadiusTickKpc), hairline);
        Line(painter, {x, bottom}, {x, bottom + (major ? MajorTick : MinorTick)}, axis);
        if (major)
            painter.Text(std::to_string(i * RadiusTickKpc),
                         {x, bottom + MajorTick + tick.PixelSize + 1}, tick, Ink,
                         THorizontalAlign::Centre, false);
    }
    // Centred on the tick: a third of the size below it.
    const double toCentre = std::round(tick.PixelSize / 3.0);
    for (int i = 0; i <= valueTicks; ++i) {
        const bool major = i % valueAxis.PerMajor == 0;
        const double y = grid.Snap(frame.Y(i * valueAxis.Tick), hairline);
        Line(painter, {left - (major ? MajorTick : MinorTick), y}, {left, y}, axis);
        if (major)
            painter.Text(std::to_string(i * valueAxis.Tick), {left - MajorTick - 3, y + toCentre},
                         tick, Ink, THorizontalAlign::Right, false);
    }

    placed.UsedFont(letters.AxisTitle);
    painter.Text("Abstand vom Zentrum r in kpc",
                 {(frame.Left() + frame.Right()) / 2, frame.Bottom() + (letters.Compact ? 42 : 38)},
                 letters.AxisTitle, Ink, THorizontalAlign::Centre, false);
    // A title longer than a phone's plot is high goes on two lines.
    const std::vector<std::string> lines =
        LinesWithin(painter, valueAxis.Title, letters.AxisTitle, frame.Bottom() - frame.Top() + 40);
    const double middle = (frame.Top() + frame.Bottom()) / 2;
    if (lines.size() == 1) {
        painter.Text(lines[0], {17, middle}, letters.AxisTitle, Ink, THorizontalAlign::Centre,
                     true);
    } else {
        painter.Text(lines[0], {14, middle}, letters.AxisTitle, Ink, THorizontalAlign::Centre,
                     true);
        painter.Text(lines[1], {30, middle}, letters.AxisTitle, Ink, THorizontalAlign::Centre,
                     true);
    }
}

// A line of lettering and where its baseline starts.
struct TextLine {
    std::string text;
    TPointF anchor;
};

// The box a line of text written from its anchor takes.
vcl::TRectF LeftAlignedBox(TSmoothPainter& painter, const TextLine& line, const TTextFont& font) {
    return {line.anchor.x, line.anchor.y - Ascent * font.PixelSize,
            painter.TextWidth(line.text, font), (Ascent + Descent) * font.PixelSize};
}

// Where the visible disc ends, the dashed line's x.
double DiscEdgeX(const ChartFrame& frame, const DeviceGrid& grid, double radiusKpc) {
    return grid.Snap(frame.X(radiusKpc), grid.Hairline());
}

// The label of the disc's edge: beside its line where it fits, in two lines on a phone, and
// never past the plot's edge.
std::vector<TextLine> DiscEdgeLabel(TSmoothPainter& painter, const ChartFrame& frame,
                                    const DeviceGrid& grid, const model::KeplerReference& edge,
                                    const std::string& separator, const Lettering& letters) {
    const std::string label = "Rand der sichtbaren Scheibe (" +
                              model::FormatFixed(edge.RadiusKpc, 5, 2, separator) + " kpc)";
    const double start = DiscEdgeX(frame, grid, edge.RadiusKpc) + 5;
    const double right = frame.Right() - 4;
    const std::vector<std::string> lines =
        LinesWithin(painter, label, letters.Legend, right - start);
    std::vector<TextLine> placed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double x = std::max(
            frame.Left() + 5, std::min(start, right - painter.TextWidth(lines[i], letters.Legend)));
        placed.push_back(
            {lines[i], {x, frame.Top() + 16 + (letters.LegendRow - 3) * static_cast<double>(i)}});
    }
    return placed;
}

// Where the Kepler line would start, in the empty upper right of the plot; moved left where it
// would run past the plot's edge, and in two lines where the plot is narrower than the text.
std::vector<TextLine> KeplerMissingLines(TSmoothPainter& painter, const ChartFrame& frame,
                                         const std::string& text, const TTextFont& font,
                                         const model::Galaxy& galaxy) {
    const double lineHeight = font.PixelSize + 3;
    const double start = frame.X(model::VisibleDiscEdge(galaxy).RadiusKpc) + 5;
    const double right = frame.Right() - 5;
    const double left = frame.Left() + 5;
    std::vector<TextLine> placed;
    const std::vector<std::string> lines = LinesWithin(painter, text, font, right - left);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double x = std::max(left, std::min(start, right - painter.TextWidth(lines[i], font)));
        placed.push_back({lines[i], {x, frame.Top() + 16 + lineHeight * static_cast<double>(i)}});
    }
    return placed;
}

// The Kepler curve from the disc's edge: the speed falling as 1/sqrt(r), or the mass staying.
std::vector<TPointF> KeplerCurve(const ChartFrame& frame, const model::KeplerReference& edge,
                                 ChartQuantity quantity) {
    if (quantity == ChartQuantity::Mass) {
        // No mass beyond r0: M(r) stays M(r0).
        const double y = frame.Y(ValueOf({edge.RadiusKpc, edge.SpeedKms}, quantity));
        return {{frame.X(edge.RadiusKpc), y}, {frame.X(MaxRadiusKpc), y}};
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
    return curve;
}

// A curve of the model, kept inside the plot: a speed beyond the axis runs along its edge.
std::vector<TPointF> CurvePoints(const ChartFrame& frame, const ValueAxis& axis,
                                 const CurveLine& curve) {
    if (curve.Points.size() < 2)
        return {};
    std::vector<TPointF> line;
    line.reserve(curve.Points.size());
    for (const model::CurvePoint& point : curve.Points)
        line.push_back({frame.X(std::clamp(point.RadiusKpc, 0.0, MaxRadiusKpc)),
                        frame.Y(std::clamp(point.SpeedKms, 0.0, axis.Max))});
    return line;
}

// The model's curves, in the order they are drawn, each with its stroke.
std::array<std::pair<const CurveLine*, TStroke>, 5> ModelCurves(const MassModelCurves& model) {
    return {{{&model.Gas, GasStroke},
             {&model.Stars, StarsStroke},
             {&model.Visible, VisibleStroke},
             {&model.Halo, HaloStroke},
             {&model.Sum, SumStroke}}};
}

// Where a marker's centre lands, for the values the axis reaches: a value beyond its top would
// be drawn over the title, so it is left out (the table still holds it).
std::optional<TPointF> MarkerAt(const ChartFrame& frame, const ValueAxis& axis,
                                const model::CurvePoint& point, ChartQuantity quantity) {
    const double value = ValueOf(point, quantity);
    if (value > axis.Max)
        return std::nullopt;
    return TPointF{frame.X(point.RadiusKpc), frame.Y(value)};
}

// A published value's error bar: its x on the device grid, and its ends.
struct ErrorBar {
    double x;
    double low;
    double high;
    double value;
};

ErrorBar ErrorBarOf(const ChartFrame& frame, const DeviceGrid& grid, const ErrorBarPoint& point) {
    return {grid.Snap(frame.X(point.RadiusKpc), grid.Hairline()),
            frame.Y(std::max(0.0, point.SpeedKms - point.ErrorKms)),
            frame.Y(std::min(MaxModelSpeedKms, point.SpeedKms + point.ErrorKms)),
            frame.Y(point.SpeedKms)};
}

// The box every marker of a value takes, an error bar included.
std::vector<vcl::TRectF> DataBoxes(const ChartFrame& frame, const DeviceGrid& grid,
                                   const ValueAxis& axis, const ChartContent& content) {
    std::vector<vcl::TRectF> boxes;
    if (content.MassModel) {
        for (const ErrorBarPoint& point : content.MassModel->Published) {
            const ErrorBar bar = ErrorBarOf(frame, grid, point);
            const double half = std::max(ErrorCap, PublishedMarkerRadius) + 1;
            const double upper = std::min(bar.high, bar.value - PublishedMarkerRadius) - 1;
            const double lower = std::max(bar.low, bar.value + PublishedMarkerRadius) + 1;
            boxes.push_back({bar.x - half, upper, 2 * half, lower - upper});
        }
    } else if (!content.SpeedsHidden) {
        for (const model::CurvePoint& point : content.Points)
            if (const auto at = MarkerAt(frame, axis, point, content.Quantity))
                boxes.push_back(Around(*at, MarkerHalfSide + 1));
    }
    for (const model::CurvePoint& point : content.StudentPoints)
        if (const auto at = MarkerAt(frame, axis, point, content.Quantity))
            boxes.push_back(Around(*at, DiamondHalfDiagonal + 1));
    return boxes;
}

void DrawPoints(TSmoothPainter& painter, const ChartFrame& frame, const ValueAxis& axis,
                const std::vector<model::CurvePoint>& points, ChartQuantity quantity) {
    for (const model::CurvePoint& point : points) {
        const auto at = MarkerAt(frame, axis, point, quantity);
        if (!at)
            continue;
        // The centre belongs to both sides.
        if (point.Side != model::GalaxySide::Left)
            DrawSquareMarker(painter, *at);
        if (point.Side != model::GalaxySide::Right)
            DrawCircleMarker(painter, *at);
    }
}

void DrawStudentPoints(TSmoothPainter& painter, const ChartFrame& frame, const ValueAxis& axis,
                       const std::vector<model::CurvePoint>& points, ChartQuantity quantity) {
    for (const model::CurvePoint& point : points)
        if (const auto at = MarkerAt(frame, axis, point, quantity))
            DrawStudentMarker(painter, *at);
}

void DrawPublishedMarker(TSmoothPainter& painter, TPointF at) {
    painter.Ellipse(at, PublishedMarkerRadius, PublishedMarkerRadius, TStroke{PublishedColour, 1},
                    PublishedColour);
}

void DrawPublished(TSmoothPainter& painter, const ChartFrame& frame, const DeviceGrid& grid,
                   const std::vector<ErrorBarPoint>& points) {
    const TStroke bar{PublishedColour, grid.Hairline()};
    for (const ErrorBarPoint& point : points) {
        const ErrorBar drawn = ErrorBarOf(frame, grid, point);
        const double x = drawn.x;
        Line(painter, {x, drawn.low}, {x, drawn.high}, bar);
        Line(painter, {x - ErrorCap, drawn.low}, {x + ErrorCap, drawn.low}, bar);
        Line(painter, {x - ErrorCap, drawn.high}, {x + ErrorCap, drawn.high}, bar);
        DrawPublishedMarker(painter, {x, drawn.value});
    }
}

void DrawMassModel(TSmoothPainter& painter, const ChartFrame& frame, const DeviceGrid& grid,
                   const ValueAxis& axis, const MassModelCurves& model) {
    for (const auto& [curve, stroke] : ModelCurves(model)) {
        const std::vector<TPointF> line = CurvePoints(frame, axis, *curve);
        if (!line.empty())
            painter.Path(line, false, stroke, std::nullopt);
    }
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

std::vector<LegendEntry> LegendEntries(const ChartContent& content) {
    std::vector<LegendEntry> entries;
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
    return entries;
}

constexpr double LegendSymbolWidth = 24;
constexpr double LegendPadding = 8;
constexpr double LegendSymbolGap = 6;
// Between two entries side by side in a phone's legend.
constexpr double LegendEntryGap = 16;

// An entry's symbol centred on `symbol`, its text after it.
void DrawLegendEntry(Placed& placed, TSmoothPainter& painter, const LegendEntry& entry,
                     TPointF symbol, const TTextFont& font) {
    const double y = symbol.y;
    if (entry.symbol == LegendSymbol::LeftSide)
        DrawCircleMarker(painter, symbol);
    else if (entry.symbol == LegendSymbol::RightSide)
        DrawSquareMarker(painter, symbol);
    else if (entry.symbol == LegendSymbol::Student)
        DrawStudentMarker(painter, symbol);
    else if (entry.symbol == LegendSymbol::Published)
        DrawPublishedMarker(painter, symbol);
    else if (entry.symbol == LegendSymbol::Line)
        Line(painter, {symbol.x - LegendSymbolWidth / 2, y}, {symbol.x + LegendSymbolWidth / 2, y},
             entry.stroke);
    else
        Line(painter, {symbol.x - LegendSymbolWidth / 2, y}, {symbol.x + LegendSymbolWidth / 2, y},
             TStroke{KeplerColour, KeplerWidth});
    placed.Text(entry.text, {symbol.x + LegendSymbolWidth / 2 + LegendSymbolGap, y + 4}, font, Ink,
                THorizontalAlign::Left);
}

// A phone's legend below the plot: the entries side by side, as many to a row as fit.
class FlowLegend {
public:
    FlowLegend(TSmoothPainter& painter, std::vector<LegendEntry> entries, const Lettering& letters,
               double width)
        : entries_(std::move(entries)), letters_(letters) {
        double x = 0;
        for (const LegendEntry& entry : entries_) {
            const double w = LegendSymbolWidth + LegendSymbolGap +
                             painter.TextWidth(entry.text, letters_.Legend);
            if (x > 0 && x + w > width) {
                ++rows_;
                x = 0;
            }
            places_.push_back({x, static_cast<double>(rows_)});
            x += w + LegendEntryGap;
        }
        if (!entries_.empty())
            ++rows_;
        width_ = width;
    }

    [[nodiscard]] double Height() const {
        return rows_ == 0 ? 0 : letters_.LegendRow * static_cast<double>(rows_) + 4;
    }

    void Draw(Placed& placed, TSmoothPainter& painter, TPointF topLeft) const {
        if (entries_.empty())
            return;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const TPointF symbol{topLeft.x + places_[i].x + LegendSymbolWidth / 2,
                                 topLeft.y + letters_.LegendRow * places_[i].y +
                                     letters_.LegendRow / 2};
            DrawLegendEntry(placed, painter, entries_[i], symbol, letters_.Legend);
        }
        placed.layout.Legend = vcl::TRectF{topLeft.x, topLeft.y, width_, Height()};
    }

private:
    std::vector<LegendEntry> entries_;
    const Lettering& letters_;
    std::vector<TPointF> places_;
    int rows_ = 0;
    double width_ = 0;
};

enum class Corner { BottomRight, TopRight, TopLeft, BottomLeft };

// What a legend inside the plot must keep clear of: values and notes it may not cover, and the
// curves' points it should cover as few of as it can.
struct Obstacles {
    std::vector<vcl::TRectF> kept;
    std::vector<TPointF> curves;
};

// The desktop's legend inside the plot: its box in the corner that covers no value and no note,
// and the fewest of the curves' points, the first of `corners` where several do. Nothing where
// every corner would cover a value.
std::optional<vcl::TRectF>
LegendCorner(TSmoothPainter& painter, const ChartFrame& frame, const DeviceGrid& grid,
             const std::vector<LegendEntry>& entries, const Lettering& letters,
             const std::vector<Corner>& corners, const Obstacles& obstacles, double topInset) {
    double textWidth = 0;
    for (const LegendEntry& entry : entries)
        textWidth = std::max(textWidth, painter.TextWidth(entry.text, letters.Legend));
    const double width =
        LegendPadding + LegendSymbolWidth + LegendSymbolGap + textWidth + LegendPadding;
    const double height =
        LegendPadding + letters.LegendRow * static_cast<double>(entries.size()) + LegendPadding - 4;
    const double hairline = grid.Hairline();
    const auto boxAt = [&](Corner corner) {
        const bool atRight = corner == Corner::BottomRight || corner == Corner::TopRight;
        const bool atBottom = corner == Corner::BottomRight || corner == Corner::BottomLeft;
        double left = 0;
        double right = 0;
        if (atRight) {
            right = grid.Snap(frame.Right() - 10, hairline);
            left = grid.Snap(right - width, hairline);
        } else {
            left = grid.Snap(frame.Left() + 10, hairline);
            right = grid.Snap(left + width, hairline);
        }
        const double bottom =
            grid.Snap(atBottom ? frame.Bottom() - 10 : frame.Top() + topInset + height, hairline);
        const double top = grid.Snap(bottom - height, hairline);
        return vcl::TRectF{left, top, right - left, bottom - top};
    };
    std::optional<vcl::TRectF> best;
    std::size_t fewest = 0;
    for (const Corner corner : corners) {
        const vcl::TRectF box = boxAt(corner);
        if (box.left < frame.Left() || box.left + box.width > frame.Right() ||
            box.top < frame.Top() || box.top + box.height > frame.Bottom())
            continue;
        if (std::any_of(obstacles.kept.begin(), obstacles.kept.end(),
                        [&box](const vcl::TRectF& kept) { return Overlap(box, kept); }))
            continue;
        const auto covered = static_cast<std::size_t>(
            std::count_if(obstacles.curves.begin(), obstacles.curves.end(), [&box](TPointF p) {
                return p.x >= box.left && p.x <= box.left + box.width && p.y >= box.top &&
                       p.y <= box.top + box.height;
            }));
        if (!best || covered < fewest) {
            best = box;
            fewest = covered;
        }
    }
    return best;
}

void DrawLegendInside(Placed& placed, TSmoothPainter& painter, const DeviceGrid& grid,
                      const std::vector<LegendEntry>& entries, const Lettering& letters,
                      const vcl::TRectF& box) {
    const double left = box.left;
    const double top = box.top;
    const double right = box.left + box.width;
    const double bottom = box.top + box.height;
    painter.Path({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, true,
                 TStroke{EdgeColour, grid.Hairline()}, Background);
    double y = top + LegendPadding + letters.LegendRow / 2 - 2;
    for (const LegendEntry& entry : entries) {
        DrawLegendEntry(placed, painter, entry, {left + LegendPadding + LegendSymbolWidth / 2, y},
                        letters.Legend);
        y += letters.LegendRow;
    }
    placed.layout.Legend = box;
}

// A note in the middle of an empty plot, on a white box of its own.
void DrawNote(Placed& placed, TSmoothPainter& painter, const ChartFrame& frame,
              const std::string& text, const TTextFont& font) {
    const double lineHeight = font.PixelSize + 4;
    const double room = frame.Right() - frame.Left() - 24;
    const std::vector<std::string> lines = BalancedLines(painter, text, font, room);
    const double extra = lineHeight * static_cast<double>(lines.size() - 1);
    const double x = (frame.Left() + frame.Right()) / 2;
    const double top = (frame.Top() + frame.Bottom()) / 2 - 16 - extra / 2;
    double width = 0;
    for (const std::string& line : lines)
        width = std::max(width, painter.TextWidth(line, font) + 24);
    painter.FillRect({x - width / 2, top, width, 26 + extra}, Background);
    for (std::size_t i = 0; i < lines.size(); ++i)
        placed.layout.Notes.push_back(
            placed.Text(lines[i], {x, top + 18 + lineHeight * static_cast<double>(i)}, font,
                        NoteColour, THorizontalAlign::Centre));
}

} // namespace

double ChartHeightFor(double width, double designWidth, double designHeight) {
    const double proportional = width * designHeight / designWidth;
    if (width >= CompactBelowWidth)
        return std::round(proportional);
    // The plot about as high as wide, and room for the legend and the notes below it.
    return std::round(std::max(proportional, width * 1.3));
}

bool Overlap(const vcl::TRectF& a, const vcl::TRectF& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

ChartFrame::ChartFrame(double width, double height, double maxValue, const ChartMargins& margins)
    : width_(width), height_(height), left_(margins.Left), right_(width - margins.Right),
      top_(margins.Top), bottom_(height - margins.Bottom), maxValue_(maxValue) {}

double ChartFrame::X(double radiusKpc) const {
    return left_ + (right_ - left_) * radiusKpc / MaxRadiusKpc;
}

double ChartFrame::Y(double value) const {
    return bottom_ - (bottom_ - top_) * value / maxValue_;
}

ChartLayout DrawRotationChart(vcl::TCanvas& canvas, const ChartContent& content) {
    vcl::TSmoothDrawing drawing(canvas);
    if (!drawing.Active())
        return {};
    const double scale = drawing.Scale();
    const ValueAxis& valueAxis = AxisOf(content);
    const double width = canvas.Image().Width() / scale;
    const double height = canvas.Image().Height() / scale;
    const Lettering& letters = width < CompactBelowWidth ? CompactLettering : WideLettering;
    const DeviceGrid grid(scale);
    TSmoothPainter& painter = drawing.Painter();
    Placed placed(painter);

    // Under the title, in a band of its own above the plot: the mass model's source, so a saved
    // or printed chart cites it too, or the result of "Prüfen".
    const double titleBaseline = letters.Compact ? 22 : 21;
    const std::string& subtitle = content.MassModel ? content.MassModel->Source : content.Score;
    const TTextFont& subtitleFont = letters.Legend;
    const std::vector<std::string> subtitleLines =
        subtitle.empty() ? std::vector<std::string>{}
                         : BalancedLines(painter, subtitle, subtitleFont, width - 16);
    const double subtitleBottom =
        titleBaseline + letters.SubtitleLine * static_cast<double>(subtitleLines.size());

    // The legend goes below the plot on a phone, or where no corner of the plot is free of
    // values; the plot gives it the room.
    const std::vector<LegendEntry> entries = LegendEntries(content);
    const FlowLegend flow(painter, entries, letters, width - 2 * LegendPadding);
    const double belowAxisTitle = letters.Compact ? 52 : 48;
    const auto frameWith = [&](bool legendBelow) {
        ChartMargins margins;
        if (!subtitleLines.empty())
            margins.Top =
                std::max(margins.Top, std::round(subtitleBottom + subtitleFont.PixelSize - 1));
        if (letters.Compact) {
            // Room for a y-axis title on two lines beside the ticks' labels.
            margins.Left = 66;
            margins.Bottom = belowAxisTitle;
        }
        if (legendBelow && flow.Height() > 0)
            margins.Bottom = belowAxisTitle + flow.Height() + 4;
        return ChartFrame(width, height, valueAxis.Max, margins);
    };
    // What lies at the plot's top, and what a legend inside it must keep clear of.
    const auto notesAtTop = [&](const ChartFrame& frame) {
        std::vector<TextLine> lines;
        if (content.MassModel)
            return lines;
        if (content.Kepler)
            lines = DiscEdgeLabel(painter, frame, grid, *content.Kepler, content.DecimalSeparator,
                                  letters);
        if (!content.KeplerMissing.empty()) {
            const std::vector<TextLine> missing = KeplerMissingLines(
                painter, frame, content.KeplerMissing, letters.Legend, *content.Galaxy);
            lines.insert(lines.end(), missing.begin(), missing.end());
        }
        return lines;
    };
    const auto obstaclesIn = [&](const ChartFrame& frame) {
        Obstacles obstacles;
        obstacles.kept = DataBoxes(frame, grid, valueAxis, content);
        for (const TextLine& line : notesAtTop(frame))
            obstacles.kept.push_back(LeftAlignedBox(painter, line, letters.Legend));
        if (content.MassModel) {
            for (const auto& [curve, stroke] : ModelCurves(*content.MassModel)) {
                const std::vector<TPointF> line = CurvePoints(frame, valueAxis, *curve);
                obstacles.curves.insert(obstacles.curves.end(), line.begin(), line.end());
            }
        } else if (content.Kepler) {
            obstacles.curves = KeplerCurve(frame, *content.Kepler, content.Quantity);
        }
        return obstacles;
    };
    std::vector<Corner> corners;
    if (content.MassModel)
        // Beneath the model's curves lies the gas, so its legend goes above the flat curve.
        corners = {Corner::TopRight, Corner::TopLeft, Corner::BottomRight, Corner::BottomLeft};
    else if (content.Quantity == ChartQuantity::Mass)
        // The enclosed mass grows outwards: the upper left stays empty.
        corners = {Corner::TopLeft, Corner::BottomRight, Corner::TopRight, Corner::BottomLeft};
    else
        // The measured speeds are high far out: the lower right stays empty.
        corners = {Corner::BottomRight, Corner::TopRight, Corner::BottomLeft, Corner::TopLeft};

    bool legendBelow = letters.Compact;
    ChartFrame frame = frameWith(legendBelow);
    std::optional<vcl::TRectF> legendInside;
    if (!legendBelow && !entries.empty()) {
        // A legend in an upper corner goes below the labels along the plot's top.
        double topInset = 10;
        for (const TextLine& line : notesAtTop(frame)) {
            const vcl::TRectF box = LeftAlignedBox(painter, line, letters.Legend);
            topInset = std::max(topInset, box.top + box.height - frame.Top() + 6);
        }
        legendInside = LegendCorner(painter, frame, grid, entries, letters, corners,
                                    obstaclesIn(frame), topInset);
        if (!legendInside) {
            legendBelow = true;
            frame = frameWith(true);
        }
    }
    placed.layout.Plot = {frame.Left(), frame.Top(), frame.Right() - frame.Left(),
                          frame.Bottom() - frame.Top()};
    placed.layout.DataPoints = DataBoxes(frame, grid, valueAxis, content);

    painter.FillRect({0, 0, width, height}, Background);
    const char* title = content.MassModel ? "Massenmodell von NGC3198"
                        : content.Quantity == ChartQuantity::Mass
                            ? "Eingeschlossene Masse in NGC3198"
                            : "Rotationskurve von NGC3198";
    placed.Text(title, {width / 2, titleBaseline}, letters.Title, Ink, THorizontalAlign::Centre);
    for (std::size_t i = 0; i < subtitleLines.size(); ++i) {
        const vcl::TRectF box = placed.Text(
            subtitleLines[i],
            {width / 2, titleBaseline + letters.SubtitleLine * static_cast<double>(i + 1)},
            subtitleFont, content.MassModel ? NoteColour : Ink, THorizontalAlign::Centre);
        if (content.MassModel) {
            placed.layout.Notes.push_back(box);
            continue;
        }
        const vcl::TRectF score = placed.layout.Score.value_or(box);
        const double left = std::min(score.left, box.left);
        const double right = std::max(score.left + score.width, box.left + box.width);
        placed.layout.Score =
            vcl::TRectF{left, score.top, right - left, box.top + box.height - score.top};
    }

    DrawAxes(placed, painter, frame, grid, valueAxis, letters);
    if (content.MassModel) {
        DrawMassModel(painter, frame, grid, valueAxis, *content.MassModel);
    } else {
        if (content.Kepler) {
            // Where the visible disc ends: the curve starts there.
            const double hairline = grid.Hairline();
            const double x0 = DiscEdgeX(frame, grid, content.Kepler->RadiusKpc);
            painter.Path({{x0, frame.Top()}, {x0, frame.Bottom()}}, false,
                         TStroke{EdgeColour, hairline, 4, 3}, std::nullopt);
            for (const TextLine& line : DiscEdgeLabel(painter, frame, grid, *content.Kepler,
                                                      content.DecimalSeparator, letters))
                placed.layout.Notes.push_back(placed.Text(line.text, line.anchor, letters.Legend,
                                                          NoteColour, THorizontalAlign::Left));
            painter.Path(KeplerCurve(frame, *content.Kepler, content.Quantity), false,
                         TStroke{KeplerColour, KeplerWidth}, std::nullopt);
        }
        if (!content.SpeedsHidden)
            DrawPoints(painter, frame, valueAxis, content.Points, content.Quantity);
    }
    DrawStudentPoints(painter, frame, valueAxis, content.StudentPoints, content.Quantity);
    if (!content.MassModel && !content.KeplerMissing.empty())
        for (const TextLine& line : KeplerMissingLines(painter, frame, content.KeplerMissing,
                                                       letters.Legend, *content.Galaxy))
            placed.layout.Notes.push_back(placed.Text(line.text, line.anchor, letters.Legend,
                                                      NoteColour, THorizontalAlign::Left));
    if (legendInside)
        DrawLegendInside(placed, painter, grid, entries, letters, *legendInside);
    else if (legendBelow)
        flow.Draw(placed, painter, {LegendPadding, frame.Bottom() + belowAxisTitle});
    if (content.MassModel)
        return placed.layout;
    if (content.SpeedsHidden && content.StudentPoints.empty())
        DrawNote(placed, painter, frame, "Geschwindigkeiten ausgeblendet: v selbst berechnen",
                 letters.Note);
    else if (!content.SpeedsHidden && content.NoReadings)
        DrawNote(placed, painter, frame,
                 "Noch keine Messwerte: „Messwert übernehmen“ trägt sie ein.", letters.Note);
    return placed.layout;
}

} // namespace chart
