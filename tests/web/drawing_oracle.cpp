// The drawings as the shared drawing code makes them on the desktop, for the browser tests to
// compare the page's canvases with: the beam for a position, and the trace of the n-th spectrum
// since start-up, replayed from the noise generator's fixed seed; and where the rotation chart
// puts a value, and the Kepler expectation's speeds.
#include "model/kepler_expectation.h"
#include "model/rotation_table.h"
#include "model/spectrum.h"
#include "ui/form/drawing/OverlayDrawing.h"
#include "ui/form/drawing/PixelImage.h"
#include "ui/form/drawing/RotationChart.h"
#include "ui/form/drawing/TCanvas.h"
#include "ui/form/drawing/picture_geometry.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdint>

namespace {

using emscripten::val;

// Every spectrum of the table's velocities draws this many numbers.
constexpr int DrawsPerSpectrum = 215;

// A copy of the pixels as a Uint8Array, RGBA, the page's ImageData layout.
val bytesOf(const vcl::PixelImage& image) {
    const auto size = static_cast<std::size_t>(image.Width()) * image.Height() * 4;
    return val::global("Uint8Array").new_(val(emscripten::typed_memory_view(size, image.Bytes())));
}

vcl::PixelImage blank(int width, int height, double scale) {
    vcl::PixelImage image;
    image.Reset(static_cast<int>(std::lround(width * scale)),
                static_cast<int>(std::lround(height * scale)));
    return image;
}

val beamImage(int position, double scale) {
    vcl::PixelImage image = blank(geometry::sky::Width, geometry::sky::Height, scale);
    vcl::TCanvas canvas(image);
    canvas.SetScale(scale);
    overlay::DrawBeamAt(canvas, model::RotationTable[position].AngleArcmin);
    return bytesOf(image);
}

// The trace of the `number`-th spectrum since start-up (1 for the first update's), drawn for
// `position`.
val traceImage(int position, int number, double scale) {
    model::RandomGenerator noise;
    for (long i = 0; i < static_cast<long>(number - 1) * DrawsPerSpectrum; ++i)
        noise.RandomBelow(1);
    vcl::PixelImage image = blank(geometry::spectrum::Width, geometry::spectrum::Height, scale);
    vcl::TCanvas canvas(image);
    canvas.SetScale(scale);
    overlay::DrawTraceOf(canvas, model::GenerateSpectrum(model::StartGalaxy(),
                                                         model::RotationTable[position].VelocityKms,
                                                         noise));
    return bytesOf(image);
}

// Where a value lands in a chart of the given logical size, in logical pixels.
val chartPoint(double width, double height, double radiusKpc, double speedKms) {
    const chart::ChartFrame frame(width, height);
    val point = val::object();
    point.set("x", frame.X(radiusKpc));
    point.set("y", frame.Y(speedKms));
    return point;
}

// r0 and v(r0) of the Kepler expectation, and its speed at any radius.
val discEdge() {
    const model::KeplerReference edge = model::VisibleDiscEdge(model::StartGalaxy());
    val result = val::object();
    result.set("radius", edge.RadiusKpc);
    result.set("speed", edge.SpeedKms);
    return result;
}

double keplerSpeed(double radiusKpc) {
    return model::KeplerSpeedKms(model::VisibleDiscEdge(model::StartGalaxy()), radiusKpc);
}

} // namespace

EMSCRIPTEN_BINDINGS(drawing_oracle) {
    emscripten::function("beamImage", &beamImage);
    emscripten::function("traceImage", &traceImage);
    emscripten::function("chartPoint", &chartPoint);
    emscripten::function("discEdge", &discEdge);
    emscripten::function("keplerSpeed", &keplerSpeed);
}
