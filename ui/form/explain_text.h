// The words of the page "Was zeigt die Kurve?": how the chart's distances and velocities come
// about, what the Kepler curve assumes and what the gap to the measured curve means. Every
// number in it is computed from the model, so the page says what the program does.
#pragma once

#include "model/kepler_expectation.h"
#include "ui/form/RichText.h"

#include <string_view>

namespace explain_text {

// The numbers the page quotes.
struct Figures {
    double DistanceMpc;
    double RecessionKms;
    // The example of turning an angle into a distance: the edge of the visible disc.
    double ExampleAngleArcmin;
    double ExampleRadiusKpc;
    model::KeplerReference Edge;
    // The outermost measuring position.
    double OuterRadiusKpc;
    double OuterSpeedKms;
    double GravitationalConstant;
    double MassInsideEdge;  // solar masses inside r0
    double MassInsideOuter; // solar masses inside the outermost position
};

[[nodiscard]] Figures ComputeFigures();

// The page in reading order, its numbers written with `decimalSeparator`.
[[nodiscard]] rich::Document Page(const Figures& figures, std::string_view decimalSeparator);

} // namespace explain_text
