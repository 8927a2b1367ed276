// The words of the page "Was zeigt die Kurve?": how the chart's distances and velocities come
// about, what the Kepler curve assumes and what the gap to the measured curve means. Every
// number in it is computed from the model, so the page says what the program does.
#pragma once

#include "model/kepler_expectation.h"
#include "model/measurement_log.h"
#include "ui/form/pages/RichText.h"

#include <optional>
#include <string_view>

namespace explain_text {

// The mass model at its best fit, at the program's distance and at the newer one.
struct MassModelFigures {
    double MassToLight;
    double CoreRadiusKpc;
    double AsymptoticSpeedKms;
    double ChiSquaredPerPoint;
    double ProgramDistanceMpc;
    double NewerDistanceMpc;
    // M_Halo / M_gesamt inside the last published radius, in per cent, at each distance.
    double DarkSharePercent;
    double NewerDarkSharePercent;
};

// The numbers the page quotes.
struct Figures {
    double DistanceMpc;
    double RecessionKms;
    // Where the line would be received without the recession taken out.
    double RecessionLineMHz;
    // The example of turning an angle into a distance: the edge of the visible disc.
    double ExampleAngleArcmin;
    double ExampleRadiusKpc;
    // r0, and v(r0) where it is known.
    double EdgeRadiusKpc;
    std::optional<double> EdgeSpeedKms;
    // The outermost measuring position.
    double OuterAngleArcmin;
    double OuterRadiusKpc;
    std::optional<double> OuterSpeedKms;
    // The speeds are the students' own: the program's are hidden from them.
    bool StudentValues;
    double GravitationalConstant;
    // None while the program's velocities are hidden: the published curve is made of them.
    std::optional<MassModelFigures> MassModel;
};

// The best fits at the two distances.
[[nodiscard]] MassModelFigures ComputeMassModelFigures();

// With the program's velocities of the galaxy.
[[nodiscard]] Figures ComputeFigures(const model::Galaxy& galaxy);
// While the students compute the velocities: their own values from the log, where they have
// entered them, and none of the program's.
[[nodiscard]] Figures ComputeStudentFigures(const model::MeasurementLog& log);

// The page in reading order, its numbers written with `decimalSeparator`.
[[nodiscard]] rich::Document Page(const Figures& figures, std::string_view decimalSeparator);

} // namespace explain_text
