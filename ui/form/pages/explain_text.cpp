/*
 * Computes the numbers behind the explanation of the rotation curve and sets them into German
 * prose and formulas as rich text. ComputeFigures takes the speeds from the galaxy's own data,
 * ComputeStudentFigures from what the students entered in the log; both start from commonFigures.
 * Page turns either result into a document and appends massModelSection, so it needs neither
 * galaxy nor log. A speed or a fit left empty in Figures makes the text say what is still missing,
 * so the students' page does not give away the program's speeds or its fit.
 */
#include "ui/form/pages/explain_text.h"

#include "model/mass_model.h"
#include "model/mass_model_fit.h"

#include "model/enclosed_mass.h"
#include "model/number_format.h"
#include "model/observed_quantities.h"
#include "model/physical_constants.h"
#include "model/rotation_table.h"

#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace explain_text {

namespace {

using rich::BlockKind;
using rich::Run;

// Used both ways: commonFigures divides by it to get Mpc, and Page multiplies by it to show the
// same distance in kpc as well.
constexpr double KpcPerMpc = 1000;
// The minus sign (the hyphen is no minus).
constexpr const char* Minus = "\u2212";

// r₀, with its index lowered by markup rather than by a character some fonts lack.
std::vector<Run> edgeRadius() {
    return {rich::Variable("r"), rich::Sub("0")};
}

// Joins single runs and whole lists of runs into one flat list, so that helpers such as
// edgeRadius() can stand in the middle of a sentence. The fold over the comma operator works from
// left to right, which keeps the parts in reading order.
template <typename... Parts> std::vector<Run> runs(Parts&&... parts) {
    std::vector<Run> out;
    const auto add = [&out](auto&& part) {
        // The choice has to be made at compile time: a Run has no begin(), so with a plain `if`
        // the other branch would not compile for it. decay_t strips references and const, so that
        // named and temporary runs both match.
        if constexpr (std::is_same_v<std::decay_t<decltype(part)>, Run>)
            out.push_back(std::forward<decltype(part)>(part));
        else
            out.insert(out.end(), part.begin(), part.end());
    };
    (add(std::forward<Parts>(parts)), ...);
    return out;
}

// A value as "m · 10^e", the exponent raised: the mantissa with `decimals` decimals, or as
// many as it has.
std::vector<Run> powerOfTen(double value, std::string_view separator,
                            std::optional<int> decimals = std::nullopt) {
    // `value` must be finite and not zero, because its exponent comes from a logarithm. The mark
    // is a parameter because the mantissa is written twice: once with a point for std::stod to
    // read back, and once with the page's separator for the reader.
    const auto mantissaAt = [&](int exponent, std::string_view mark) {
        const double mantissa = value / std::pow(10.0, exponent);
        return decimals ? model::FormatFixed(mantissa, 18, *decimals, mark)
                        : model::FormatGeneral(mantissa, mark);
    };
    // Rounding down, not towards zero, gives small values a mantissa of at least 1: for 0.0043 the
    // logarithm is about -2.37, the exponent -3 and the mantissa 4.3. A cast alone would give -2
    // and 0.43.
    auto exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // 9.96 shown with one decimal is "10.0": one more power of ten instead.
    if (std::fabs(std::stod(mantissaAt(exponent, "."))) >= 10)
        ++exponent;
    // std::to_string would write a hyphen for a negative exponent, so the number is negated and
    // the true minus sign put before it: -3 becomes "−3".
    const std::string shownExponent =
        exponent < 0 ? Minus + std::to_string(-exponent) : std::to_string(exponent);
    return {rich::Text(mantissaAt(exponent, separator) + rich::NoBreakSpace + "·" +
                       rich::NoBreakSpace + "10"),
            rich::Sup(shownExponent)};
}

// Solar masses in milliards, to two significant digits: the same number in words a reader
// hears as easily as reads.
std::string billions(double solarMasses) {
    const double milliards = solarMasses / 1e9;
    // The unit is the place of the second significant digit. 63.7 has the unit 1 and becomes 64;
    // 127.4 has the unit 10 and becomes 130; 4.56 has the unit 0.1 and becomes 4.6. The value must
    // be above zero for the logarithm.
    const double unit = std::pow(10.0, std::floor(std::log10(milliards)) - 1);
    return model::FormatGeneral(std::round(milliards / unit) * unit, ".");
}

// V with an index, as the mass model names its curves.
std::vector<Run> speedOf(const char* index) {
    return {rich::Variable("V"), rich::Sub(index)};
}

std::vector<Run> coreRadius() {
    return {rich::Variable("R"), rich::Sub("c")};
}

// What the page "Massenmodell" shows: the visible matter's curve, the halo and the fit.
rich::Document massModelSection(const Figures& figures, std::string_view separator) {
    const auto fixed = [separator](double value, int decimals) {
        return model::FormatFixed(value, 18, decimals, separator);
    };
    // No-break spaces on both sides keep the symbol, the equals sign and the value together when a
    // line wraps.
    const std::string equals = std::string(rich::NoBreakSpace) + "=" + rich::NoBreakSpace;
    // At a fixed angle a radius grows in step with the distance, and so does a mass from v²r/G,
    // since v does not depend on the distance. A mass derived from light grows with the square of
    // the distance. With a ratio of 1.5 the factors would be 1.5 and 2.25; the paragraph on the
    // two distances shows both.
    const double radiusRatio = model::PublishedDistanceMpc / model::ProgramDistanceMpc;
    // This part is the same for both kinds of figures. The wavelength, the usual mass-to-light
    // ratio and the limits for a good and a fair fit are read from the model, so the prose follows
    // when those constants change. The ratio quoted is the one a default-constructed
    // MassModelParameters holds.
    rich::Document section{
        {BlockKind::Section, {rich::Text("Sichtbare Materie und dunkler Halo")}},
        {BlockKind::Paragraph,
         runs(rich::Text("Auch die Sterne und das Gas, die wir sehen, ergeben eine Rotationskurve. "
                         "Von den Sternen misst man das Licht; wie viele Sonnenmassen auf eine "
                         "Sonnenleuchtkraft kommen, sagt das Masse-Leuchtkraft-Verhältnis "),
              rich::Variable("Υ"),
              rich::Text(" (im Infraroten bei " +
                         model::FormatGeneral(model::DiscBandMicrometres, separator) +
                         rich::NoBreakSpace + "µm etwa " +
                         model::FormatGeneral(model::MassModelParameters{}.MassToLight, separator) +
                         "). Die Kurve der Sterne wächst mit √"),
              rich::Variable("Υ"), rich::Text(":"))},
        {BlockKind::Formula,
         runs(speedOf("sichtbar"), rich::Sup("2"), rich::Text(" = "), speedOf("Gas"),
              rich::Sup("2"), rich::Text(" + "), rich::Variable("Υ"), rich::Text(" · "),
              speedOf("Scheibe"), rich::Sup("2"))},
        {BlockKind::Paragraph,
         runs(
             rich::Text(
                 "Das Licht der Scheibe nimmt nach außen rasch ab: Jenseits weniger kpc kommt "
                 "kaum noch Masse hinzu, und die Kurve der Sterne fällt wie eine "
                 "Kepler-Kurve. Das Gas reicht weiter hinaus, ist aber zu leicht. Mehr Sterne "
                 "(ein größeres "),
             rich::Variable("Υ"),
             rich::Text(") heben die Kurve innen über die Messung, außen bleibt sie zu niedrig."))},
        {BlockKind::Paragraph,
         runs(rich::Text(
                  "Ein Halo aus dunkler Materie (pseudo-isotherm) hat einen Kern vom Radius "),
              coreRadius(), rich::Text(" und weit außen die Geschwindigkeit "), speedOf("∞"),
              rich::Text(":"))},
        {BlockKind::Formula,
         runs(speedOf("Halo"), rich::Sup("2"), rich::Text(" = "), speedOf("∞"), rich::Sup("2"),
              rich::Text(" · (1 − "), coreRadius(), rich::Text("/"), rich::Variable("r"),
              rich::Text(" · arctan("), rich::Variable("r"), rich::Text("/"), coreRadius(),
              rich::Text("))"))},
        {BlockKind::Paragraph,
         runs(rich::Text("Innerhalb von "), coreRadius(),
              rich::Text(" steigt sie an, weit außerhalb nähert sie sich "), speedOf("∞"),
              rich::Text(": Die Masse des Halos wächst dort mit "), rich::Variable("r"),
              rich::Text(", und die Summe "), rich::Variable("V"), rich::Sup("2"),
              rich::Text(" = "), speedOf("sichtbar"), rich::Sup("2"), rich::Text(" + "),
              speedOf("Halo"), rich::Sup("2"), rich::Text(" bleibt flach."))},
        {BlockKind::Paragraph,
         runs(rich::Text("Wie gut ein Modell passt, sagt "), rich::Variable("χ"), rich::Sup("2"),
              rich::Text("/"), rich::Variable("N"),
              rich::Text(": die Abweichung des Modells von jedem der "), rich::Variable("N"),
              rich::Text(
                  " veröffentlichten Punkte, geteilt durch dessen Fehler, quadriert und "
                  "gemittelt. Um 1 weicht das Modell so weit ab, wie die Messung unsicher ist; "
                  "bis " +
                  model::FormatGeneral(model::GoodFitLimit, separator) + " passt es gut, bis " +
                  model::FormatGeneral(model::FairFitLimit, separator) +
                  " mäßig, darüber nicht."))},
    };
    // Only ComputeFigures sets the fit. For the students' figures this paragraph is left out, and
    // the one at the end of the section says where to find the fit instead.
    if (figures.MassModel) {
        const MassModelFigures& m = *figures.MassModel;
        section.push_back(
            {BlockKind::Paragraph,
             runs(rich::Text("Die beste Anpassung ergibt "), rich::Variable("Υ"),
                  rich::Text(equals + fixed(m.MassToLight, 2) + ", "), coreRadius(),
                  rich::Text(equals + fixed(m.CoreRadiusKpc, 1) + rich::NoBreakSpace + "kpc, "),
                  speedOf("∞"),
                  rich::Text(equals + fixed(m.AsymptoticSpeedKms, 0) + rich::NoBreakSpace +
                             "km/s mit "),
                  rich::Variable("χ"), rich::Sup("2"), rich::Text("/"), rich::Variable("N"),
                  rich::Text(equals + fixed(m.ChiSquaredPerPoint, 2) + "."))});
    }
    section.push_back(
        {BlockKind::Paragraph,
         runs(rich::Text(
             "Quelle der veröffentlichten Messung und der Kurven von Gas und Sternen: "
             "SPARC-Datenbank, F. Lelli, S. S. McGaugh, J. M. Schombert, The Astronomical "
             "Journal 152, 157 (2016)."))});
    // Built in steps because its middle clause depends on the fit. The two factors need only the
    // distances, so they are shown in either case.
    std::vector<Run> distance =
        runs(rich::Text("Das Programm rechnet mit der älteren Entfernung von " +
                        model::FormatGeneral(model::ProgramDistanceMpc, separator) +
                        rich::NoBreakSpace + "Mpc. Bei der neueren von " +
                        model::FormatGeneral(model::PublishedDistanceMpc, separator) +
                        rich::NoBreakSpace + "Mpc wären alle Radien und die Massen aus "),
             rich::Variable("v"), rich::Text("²"), rich::Variable("r"), rich::Text("/"),
             rich::Variable("G"),
             rich::Text(" " + model::FormatGeneral(radiusRatio, separator) +
                        "-mal so groß, die Massen der Sterne und des Gases aus ihrem Licht " +
                        model::FormatGeneral(radiusRatio * radiusRatio, separator) + "-mal."));
    // Either branch has to end with a semicolon, since the clause added after them continues the
    // same sentence.
    if (figures.MassModel) {
        const MassModelFigures& m = *figures.MassModel;
        // Passing `distance` to runs() and assigning the result back to it works because runs()
        // copies the old parts into a new list before the assignment replaces them.
        distance =
            runs(distance,
                 rich::Text(" Der dunkle Anteil der Masse innerhalb des letzten Messpunkts sinkt "
                            "bei bester Anpassung von " +
                            fixed(m.DarkSharePercent, 0) + rich::NoBreakSpace + "% auf " +
                            fixed(m.NewerDarkSharePercent, 0) + rich::NoBreakSpace + "%;"));
    } else {
        // Without the fit the text names only the direction of the change, as the percentages
        // would give away part of the result.
        distance = runs(distance, rich::Text(" Der dunkle Anteil sinkt;"));
    }
    distance = runs(distance, rich::Text(" die Lücke zwischen den Kurven bleibt."));
    section.push_back({BlockKind::Paragraph, std::move(distance)});
    // Comes last, after the source and the note on the distances, and only when the paragraph with
    // the fitted values was left out above.
    if (!figures.MassModel)
        section.push_back(
            {BlockKind::Paragraph,
             {rich::Text("Die beste Anpassung steht hier ohne „v selbst berechnen“; "
                         "nach „Prüfen“ findet ihr sie auf der Seite „Massenmodell“.")}});
    return section;
}

} // namespace

namespace {

// Fills in what does not depend on who supplied the speeds: distance, recession, angles and radii.
// The callers add the two speeds, the fit where it may be shown, and StudentValues.
Figures commonFigures(const model::Galaxy& galaxy) {
    // Value-initialised, so that the speeds and the fit start empty. ComputeStudentFigures relies
    // on this when it takes the first outer speed it finds, and Page when it decides whether a
    // value is missing.
    Figures figures{};
    figures.DistanceMpc = galaxy.DistanceKpc / KpcPerMpc;
    // Kept in km/s for the text; the line frequency below needs it in m/s to match the speed of
    // light. At 300 km/s the ratio is about 0.001, which lowers the line by a tenth of a percent.
    figures.RecessionKms = galaxy.RecessionKms;
    // Receding: the line comes in below its rest frequency, by v / c to first order.
    figures.RecessionLineMHz =
        model::RestFrequencyMHz *
        (1 - galaxy.RecessionKms * model::MetresPerKilometre / model::SpeedOfLightMs);
    // The visible edge doubles as the worked example of the page. Its angle is also the one the
    // hint names when the students' edge speed is missing, so changing this position changes both.
    const model::ObservedQuantities example =
        model::ComputeObservedQuantities(galaxy, galaxy.VisibleEdgePosition);
    // Angles and ring distances carry the sign of their side of the centre. The page speaks of
    // sizes and writes the minus sign itself where it names both sides.
    figures.ExampleAngleArcmin = std::fabs(example.AngleArcmin);
    figures.ExampleRadiusKpc = std::fabs(example.RingDistanceKpc);
    figures.EdgeRadiusKpc = model::VisibleDiscEdge(galaxy).RadiusKpc;
    // The first position stands for both ends of the scan: the outer angle and radius come from it
    // alone, while a student's outer speed may come from the first or the last position.
    const model::ObservedQuantities outer =
        model::ComputeObservedQuantities(galaxy, model::FirstPosition);
    figures.OuterAngleArcmin = std::fabs(outer.AngleArcmin);
    figures.OuterRadiusKpc = std::fabs(outer.RingDistanceKpc);
    figures.GravitationalConstant = model::GravitationalConstant;
    return figures;
}

} // namespace

// Fits the model twice, because a change of distance rescales the radii and the masses and so
// moves the best parameters. Each dark share is computed from the data and the fit of its own
// distance; mixing them would make the comparison on the page meaningless.
MassModelFigures ComputeMassModelFigures() {
    const model::MassModelData here = model::PublishedMassModel(model::ProgramDistanceMpc);
    const model::MassModelData newer = model::PublishedMassModel(model::PublishedDistanceMpc);
    const model::MassModelParameters fit = model::BestFit(here);
    const model::MassModelParameters newerFit = model::BestFit(newer);
    // The values reach their fields by order alone, so this list has to follow the declaration of
    // MassModelFigures. The parameters and the χ² per point belong to the program's distance; the
    // newer fit contributes only the last value.
    return {fit.MassToLight,
            fit.CoreRadiusKpc,
            fit.AsymptoticSpeedKms,
            model::ChiSquaredPerPoint(here, fit),
            model::ProgramDistanceMpc,
            model::PublishedDistanceMpc,
            model::MassesAtLastRadius(here, fit).DarkSharePercent(),
            model::MassesAtLastRadius(newer, newerFit).DarkSharePercent()};
}

// The page with all answers: both speeds and the fit are set, so none of the hints about missing
// values appear. Each call runs both fits again.
Figures ComputeFigures(const model::Galaxy& galaxy) {
    Figures figures = commonFigures(galaxy);
    figures.MassModel = ComputeMassModelFigures();
    figures.EdgeSpeedKms = model::VisibleDiscEdge(galaxy).SpeedKms;
    // The velocity is positive on the approaching side and negative on the receding one; the mass
    // and the text need only its size.
    figures.OuterSpeedKms =
        std::fabs(model::ComputeObservedQuantities(galaxy, model::FirstPosition).VelocityKms);
    // Keeps the mark "(dein Wert)" off the speeds.
    figures.StudentValues = false;
    return figures;
}

// The page with the students' own results. An outer speed is taken from the first row, in the
// order of the log, that lies at either end and holds an own value; later ones are ignored. With
// -150 at one end and then 148 at the other, the page shows 150. The fit is deliberately not set
// here, which is what hides it in massModelSection.
Figures ComputeStudentFigures(const model::MeasurementLog& log) {
    Figures figures = commonFigures(log.Measured());
    // Without enough own values there is no edge. The speed then stays empty, and Page asks for
    // the missing value instead of falling back on the program's.
    if (const auto edge = model::StudentDiscEdge(log))
        figures.EdgeSpeedKms = edge->SpeedKms;
    // The outermost position on either side.
    for (const model::LogRow& row : log.Rows())
        if ((row.Position == model::FirstPosition || row.Position == model::LastPosition) &&
            row.StudentVelocityKms && !figures.OuterSpeedKms)
            figures.OuterSpeedKms = std::fabs(*row.StudentVelocityKms);
    figures.StudentValues = true;
    return figures;
}

// Writes the two paragraphs that depend on the speeds first, as their wording has several
// variants, then lays out the whole page in reading order and appends the mass model. Each speed
// is tested on its own, so all four combinations of present and missing give complete sentences.
rich::Document Page(const Figures& figures, std::string_view separator) {
    const auto fixed = [separator](double value, int decimals) {
        return model::FormatFixed(value, 18, decimals, separator);
    };
    const auto general = [separator](double value) {
        return model::FormatGeneral(value, separator);
    };
    const std::string kpc = std::string(rich::NoBreakSpace) + "kpc";
    const std::string kms = std::string(rich::NoBreakSpace) + "km/s";
    const std::string equals = std::string(rich::NoBreakSpace) + "=" + rich::NoBreakSpace;
    const std::string edgeKpc = fixed(figures.EdgeRadiusKpc, 2) + kpc;
    const std::string outerKpc = fixed(figures.OuterRadiusKpc, 2) + kpc;
    // What stands for a speed: its value, marked as theirs in the students' mode, or the value
    // they have yet to enter and where.
    const auto missing = [&general](double angle) {
        // Names the angle on both sides, since a value from either will do: for 4.5 it reads "4,5′
        // oder −4,5′" with a comma as separator. It has no full stop, because the callers place it
        // inside brackets or before their own punctuation.
        return "dafür fehlt noch dein Wert bei " + general(angle) + "′ oder " + Minus +
               general(angle) + "′";
    };
    const auto speed = [&](double value) {
        return general(value) + kms + (figures.StudentValues ? " (dein Wert)" : "");
    };
    // Takes the speed first and the radius second; both are plain numbers, so a swap would go
    // unnoticed by the compiler.
    const auto mass = [&](double speedKms, double radiusKpc) {
        return model::EnclosedMassSolarMasses(speedKms, radiusKpc);
    };
    // Stops right after v(r₀), so that either an equals sign with the value or the words about the
    // missing one can follow. Each of the two endings closes its sentence with a full stop and a
    // space for the text added next.
    std::vector<Run> kepler =
        runs(edgeRadius(),
             rich::Text(equals + edgeKpc +
                        " ist der Rand der sichtbaren Scheibe (die gestrichelte Linie im "
                        "Diagramm), "),
             rich::Variable("v"), rich::Text("("), edgeRadius(), rich::Text(")"));
    if (figures.EdgeSpeedKms)
        kepler = runs(kepler, rich::Text(equals + speed(*figures.EdgeSpeedKms) +
                                         " die Geschwindigkeit "
                                         "dort. "));
    else
        kepler = runs(kepler, rich::Text(" die Geschwindigkeit dort (" +
                                         missing(figures.ExampleAngleArcmin) + "). "));
    kepler = runs(
        kepler, rich::Text("Sie enthält schon die Wirkung aller Masse innerhalb von "),
        edgeRadius(),
        rich::Text(", auch der unsichtbaren. Angenommen wird: keine Masse außerhalb von "),
        edgeRadius(), rich::Text(", die Masse kugelförmig verteilt, das Gas auf Kreisbahnen."));

    std::vector<Run> masses =
        runs(rich::Text("Innerhalb von "), edgeRadius(), rich::Text(equals + edgeKpc + ": "));
    // Needs only the edge speed; the radius comes from the galaxy and is known in either mode,
    // which is why it already stands in the opening words.
    if (figures.EdgeSpeedKms) {
        // One unrounded mass feeds both forms, and both keep two significant digits, so they
        // agree: 6.37 · 10^10 is shown as 6.4 · 10^10 and as 64 milliards.
        const double inside = mass(*figures.EdgeSpeedKms, figures.EdgeRadiusKpc);
        masses =
            runs(masses, rich::Variable("M"), rich::Text(" ≈ "), powerOfTen(inside, separator, 1),
                 rich::Text(" Sonnenmassen (rund " + billions(inside) + " Milliarden). "));
    } else {
        masses = runs(masses, rich::Text(missing(figures.ExampleAngleArcmin) + ". "));
    }
    masses = runs(masses, rich::Text("Innerhalb des äußersten Messpunkts, "), rich::Variable("r"),
                  rich::Text(equals + outerKpc));
    // Independent of the edge speed: students who have filled in only an outer row still get its
    // mass, just without the comparison.
    if (figures.OuterSpeedKms) {
        const double outside = mass(*figures.OuterSpeedKms, figures.OuterRadiusKpc);
        masses = runs(masses, rich::Text(" mit "), rich::Variable("v"),
                      rich::Text(equals + speed(*figures.OuterSpeedKms) + ": "),
                      rich::Variable("M"), rich::Text(" ≈ "), powerOfTen(outside, separator, 1),
                      rich::Text(" Sonnenmassen (rund " + billions(outside) + " Milliarden)"));
        // The comparison needs both masses. It divides the unrounded ones, so the factor can
        // differ slightly from the quotient of the two rounded values in the text.
        if (figures.EdgeSpeedKms)
            masses = runs(
                masses,
                rich::Text(", " +
                           fixed(outside / mass(*figures.EdgeSpeedKms, figures.EdgeRadiusKpc), 1) +
                           "-mal so viel"));
        // Set apart from the mass because the comparison may or may not come before the full stop.
        masses = runs(masses, rich::Text("."));
    } else {
        // Names the outer angle here, not the example angle used for the edge, as this value is
        // entered in a different row.
        masses = runs(masses, rich::Text(": " + missing(figures.OuterAngleArcmin) + "."));
    }

    // The order of this list is the order on the page. `kepler` and `masses` are copied into it
    // and have to be complete by now. The prose names the galaxy, says which side approaches and
    // calls the curve nearly flat, while the numbers come from `figures`; figures of another
    // galaxy would need other wording.
    rich::Document page{
        {BlockKind::Title, {rich::Text("Was zeigt die Kurve?")}},

        {BlockKind::Section, {rich::Text("Vom Winkel zum Abstand")}},
        {BlockKind::Paragraph,
         runs(rich::Text("Das Teleskop zielt um den Winkel "), rich::Variable("α"),
              rich::Text(" neben das Zentrum der Galaxie. NGC3198 ist "), rich::Variable("D"),
              rich::Text(equals + general(figures.DistanceMpc) + rich::NoBreakSpace + "Mpc (" +
                         general(figures.DistanceMpc * KpcPerMpc) + kpc + ") von uns entfernt. " +
                         "Daraus folgt der Abstand "),
              rich::Variable("r"), rich::Text(" vom Zentrum:"))},
        {BlockKind::Formula, runs(rich::Variable("r"), rich::Text(" = "), rich::Variable("D"),
                                  rich::Text(" · tan "), rich::Variable("α"))},
        {BlockKind::Paragraph,
         runs(rich::Text("Zum Beispiel ergibt "), rich::Variable("α"),
              rich::Text(equals + general(figures.ExampleAngleArcmin) + "′ den Abstand "),
              rich::Variable("r"),
              rich::Text(equals + fixed(figures.ExampleRadiusKpc, 2) + kpc + "."))},

        {BlockKind::Section, {rich::Text("Das Vorzeichen von v")}},
        {BlockKind::Paragraph,
         runs(
             rich::Variable("v"),
             rich::Text(rich::NoBreakSpace + std::string(">") + rich::NoBreakSpace +
                        "0 heißt: Das Gas kommt auf uns zu, die Frequenz ist höher als "),
             rich::Variable("f"), rich::Sub("0"), rich::Text(" (linke Seite). "),
             rich::Variable("v"),
             rich::Text(rich::NoBreakSpace + std::string("<") + rich::NoBreakSpace +
                        "0 heißt: Es entfernt sich (rechte Seite). Die Galaxie als Ganzes entfernt "
                        "sich mit etwa " +
                        general(figures.RecessionKms) + kms + " (ihre Linie läge bei " +
                        fixed(figures.RecessionLineMHz, 1) + rich::NoBreakSpace +
                        "MHz); das ist abgezogen: "),
             rich::Variable("v"),
             rich::Text(" ist allein die Rotation. Astronomen zählen das Vorzeichen umgekehrt."))},
        {BlockKind::Paragraph,
         runs(rich::Text("Wer "), rich::Variable("v"),
              rich::Text(" selbst berechnet, nimmt die angezeigte Frequenz "), rich::Variable("f"),
              rich::Text(": Die Spitze im Spektrum zeigt sie nur auf einen Kanal genau."))},

        {BlockKind::Section, {rich::Text("Die Kepler-Erwartung")}},
        {BlockKind::Paragraph,
         runs(rich::Text("Läge die ganze Masse innerhalb von "), edgeRadius(),
              rich::Text(", kreiste das Gas weiter außen wie die Planeten um die Sonne. Die "
                         "Gravitation hält es auf seiner Kreisbahn, "),
              rich::Variable("v"), rich::Text("²/"), rich::Variable("r"), rich::Text(" = "),
              rich::Variable("G"), rich::Text(" · "), rich::Variable("M"), rich::Text("/"),
              rich::Variable("r"), rich::Text("²"),
              rich::Text(", also fällt die Geschwindigkeit nach außen ab:"))},
        {BlockKind::Formula,
         runs(rich::Variable("v"), rich::Text("("), rich::Variable("r"), rich::Text(") = "),
              rich::Variable("v"), rich::Text("("), edgeRadius(), rich::Text(") · √("),
              edgeRadius(), rich::Text(" / "), rich::Variable("r"), rich::Text(")"))},
        {BlockKind::Paragraph, kepler},

        {BlockKind::Section, {rich::Text("Die Masse innerhalb von r")}},
        {BlockKind::Paragraph,
         runs(rich::Text("Umgekehrt verrät die gemessene Geschwindigkeit, wie viel Masse innerhalb "
                         "des Abstands "),
              rich::Variable("r"), rich::Text(" liegt:"))},
        {BlockKind::Formula,
         runs(rich::Variable("M"), rich::Text("("), rich::Variable("r"), rich::Text(") = "),
              rich::Variable("v"), rich::Text("²"), rich::Text(" · "), rich::Variable("r"),
              rich::Text(" / "), rich::Variable("G"),
              rich::Text(std::string(rich::NoBreakSpace) + rich::NoBreakSpace + rich::NoBreakSpace +
                         "mit" + rich::NoBreakSpace + rich::NoBreakSpace),
              rich::Variable("G"), rich::Text(" = "),
              powerOfTen(figures.GravitationalConstant, separator),
              rich::Text(" kpc · (km/s)² / Sonnenmasse"))},
        {BlockKind::Paragraph, masses},

        {BlockKind::Section, {rich::Text("Was die Lücke bedeutet")}},
        {BlockKind::Paragraph,
         runs(
             rich::Text("Außerhalb von "), edgeRadius(),
             rich::Text(" bleibt die gemessene Kurve fast flach und liegt weit über der "
                        "Kepler-Kurve. Dort kreist das Gas also schneller, als die Masse innerhalb "
                        "von "),
             edgeRadius(),
             rich::Text(" erlaubt: Auch außerhalb liegt Masse, die wir nicht sehen. Man nennt sie "
                        "dunkle Materie."))},
    };
    // Comes last because it builds on the gap and the dark matter introduced in the section
    // before. It gets the same figures and separator, so its numbers are written in the same way
    // and it hides the fit in the students' mode by itself.
    const rich::Document model = massModelSection(figures, separator);
    page.insert(page.end(), model.begin(), model.end());
    return page;
}

} // namespace explain_text
