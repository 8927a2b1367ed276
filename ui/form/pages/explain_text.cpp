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
using rich::RunStyle;

constexpr double KpcPerMpc = 1000;
// No-break space, and the minus sign (the hyphen is no minus).
constexpr const char* Nbsp = "\u00a0";
constexpr const char* Minus = "\u2212";

Run text(std::string words) {
    return {std::move(words), RunStyle::Text};
}

Run variable(std::string name) {
    return {std::move(name), RunStyle::Variable};
}

Run sub(std::string index) {
    return {std::move(index), RunStyle::Subscript};
}

Run sup(std::string exponent) {
    return {std::move(exponent), RunStyle::Superscript};
}

// r₀, with its index lowered by markup rather than by a character some fonts lack.
std::vector<Run> edgeRadius() {
    return {variable("r"), sub("0")};
}

template <typename... Parts> std::vector<Run> runs(Parts&&... parts) {
    std::vector<Run> out;
    const auto add = [&out](auto&& part) {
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
    const auto mantissaAt = [&](int exponent, std::string_view mark) {
        const double mantissa = value / std::pow(10.0, exponent);
        return decimals ? model::FormatFixed(mantissa, 18, *decimals, mark)
                        : model::FormatGeneral(mantissa, mark);
    };
    auto exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // 9.96 shown with one decimal is "10.0": one more power of ten instead.
    if (std::fabs(std::stod(mantissaAt(exponent, "."))) >= 10)
        ++exponent;
    const std::string shownExponent =
        exponent < 0 ? Minus + std::to_string(-exponent) : std::to_string(exponent);
    return {text(mantissaAt(exponent, separator) + Nbsp + "·" + Nbsp + "10"), sup(shownExponent)};
}

// Solar masses in milliards, to two significant digits: the same number in words a reader
// hears as easily as reads.
std::string billions(double solarMasses) {
    const double milliards = solarMasses / 1e9;
    const double unit = std::pow(10.0, std::floor(std::log10(milliards)) - 1);
    return model::FormatGeneral(std::round(milliards / unit) * unit, ".");
}

// V with an index, as the mass model names its curves.
std::vector<Run> speedOf(const char* index) {
    return {variable("V"), sub(index)};
}

std::vector<Run> coreRadius() {
    return {variable("R"), sub("c")};
}

// What the page "Massenmodell" shows: the visible matter's curve, the halo and the fit.
rich::Document massModelSection(const Figures& figures, std::string_view separator) {
    const auto fixed = [separator](double value, int decimals) {
        return model::FormatFixed(value, 18, decimals, separator);
    };
    const std::string equals = std::string(Nbsp) + "=" + Nbsp;
    const double radiusRatio = model::PublishedDistanceMpc / model::ProgramDistanceMpc;
    rich::Document section{
        {BlockKind::Section, {text("Sichtbare Materie und dunkler Halo")}},
        {BlockKind::Paragraph,
         runs(text("Auch die Sterne und das Gas, die wir sehen, ergeben eine Rotationskurve. "
                   "Von den Sternen misst man das Licht; wie viele Sonnenmassen auf eine "
                   "Sonnenleuchtkraft kommen, sagt das Masse-Leuchtkraft-Verhältnis "),
              variable("Υ"),
              text(" (im Infraroten bei " +
                   model::FormatGeneral(model::DiscBandMicrometres, separator) + Nbsp + "µm etwa " +
                   model::FormatGeneral(model::MassModelParameters{}.MassToLight, separator) +
                   "). Die Kurve der Sterne wächst mit √"),
              variable("Υ"), text(":"))},
        {BlockKind::Formula,
         runs(speedOf("sichtbar"), sup("2"), text(" = "), speedOf("Gas"), sup("2"), text(" + "),
              variable("Υ"), text(" · "), speedOf("Scheibe"), sup("2"))},
        {BlockKind::Paragraph,
         runs(text("Das Licht der Scheibe nimmt nach außen rasch ab: Jenseits weniger kpc kommt "
                   "kaum noch Masse hinzu, und die Kurve der Sterne fällt wie eine "
                   "Kepler-Kurve. Das Gas reicht weiter hinaus, ist aber zu leicht. Mehr Sterne "
                   "(ein größeres "),
              variable("Υ"),
              text(") heben die Kurve innen über die Messung, außen bleibt sie zu niedrig."))},
        {BlockKind::Paragraph,
         runs(text("Ein Halo aus dunkler Materie (pseudo-isotherm) hat einen Kern vom Radius "),
              coreRadius(), text(" und weit außen die Geschwindigkeit "), speedOf("∞"), text(":"))},
        {BlockKind::Formula,
         runs(speedOf("Halo"), sup("2"), text(" = "), speedOf("∞"), sup("2"), text(" · (1 − "),
              coreRadius(), text("/"), variable("r"), text(" · arctan("), variable("r"), text("/"),
              coreRadius(), text("))"))},
        {BlockKind::Paragraph,
         runs(text("Innerhalb von "), coreRadius(),
              text(" steigt sie an, weit außerhalb nähert sie sich "), speedOf("∞"),
              text(": Die Masse des Halos wächst dort mit "), variable("r"),
              text(", und die Summe "), variable("V"), sup("2"), text(" = "), speedOf("sichtbar"),
              sup("2"), text(" + "), speedOf("Halo"), sup("2"), text(" bleibt flach."))},
        {BlockKind::Paragraph,
         runs(text("Wie gut ein Modell passt, sagt "), variable("χ"), sup("2"), text("/"),
              variable("N"), text(": die Abweichung des Modells von jedem der "), variable("N"),
              text(" veröffentlichten Punkte, geteilt durch dessen Fehler, quadriert und "
                   "gemittelt. Um 1 weicht das Modell so weit ab, wie die Messung unsicher ist; "
                   "bis " +
                   model::FormatGeneral(model::GoodFitLimit, separator) + " passt es gut, bis " +
                   model::FormatGeneral(model::FairFitLimit, separator) +
                   " mäßig, darüber nicht."))},
    };
    if (figures.MassModel) {
        const MassModelFigures& m = *figures.MassModel;
        section.push_back(
            {BlockKind::Paragraph,
             runs(text("Die beste Anpassung ergibt "), variable("Υ"),
                  text(equals + fixed(m.MassToLight, 2) + ", "), coreRadius(),
                  text(equals + fixed(m.CoreRadiusKpc, 1) + Nbsp + "kpc, "), speedOf("∞"),
                  text(equals + fixed(m.AsymptoticSpeedKms, 0) + Nbsp + "km/s mit "), variable("χ"),
                  sup("2"), text("/"), variable("N"),
                  text(equals + fixed(m.ChiSquaredPerPoint, 2) + "."))});
    }
    section.push_back(
        {BlockKind::Paragraph,
         runs(text("Quelle der veröffentlichten Messung und der Kurven von Gas und Sternen: "
                   "SPARC-Datenbank, F. Lelli, S. S. McGaugh, J. M. Schombert, The Astronomical "
                   "Journal 152, 157 (2016)."))});
    std::vector<Run> distance =
        runs(text("Das Programm rechnet mit der älteren Entfernung von " +
                  model::FormatGeneral(model::ProgramDistanceMpc, separator) + Nbsp +
                  "Mpc. Bei der neueren von " +
                  model::FormatGeneral(model::PublishedDistanceMpc, separator) + Nbsp +
                  "Mpc wären alle Radien und die Massen aus "),
             variable("v"), text("²"), variable("r"), text("/"), variable("G"),
             text(" " + model::FormatGeneral(radiusRatio, separator) +
                  "-mal so groß, die Massen der Sterne und des Gases aus ihrem Licht " +
                  model::FormatGeneral(radiusRatio * radiusRatio, separator) + "-mal."));
    if (figures.MassModel) {
        const MassModelFigures& m = *figures.MassModel;
        distance = runs(distance,
                        text(" Der dunkle Anteil der Masse innerhalb des letzten Messpunkts sinkt "
                             "bei bester Anpassung von " +
                             fixed(m.DarkSharePercent, 0) + Nbsp + "% auf " +
                             fixed(m.NewerDarkSharePercent, 0) + Nbsp + "%;"));
    } else {
        distance = runs(distance, text(" Der dunkle Anteil sinkt;"));
    }
    distance = runs(distance, text(" die Lücke zwischen den Kurven bleibt."));
    section.push_back({BlockKind::Paragraph, std::move(distance)});
    if (!figures.MassModel)
        section.push_back({BlockKind::Paragraph,
                           {text("Die beste Anpassung steht hier ohne „v selbst berechnen“; "
                                 "nach „Prüfen“ findet ihr sie auf der Seite „Massenmodell“.")}});
    return section;
}

} // namespace

namespace {

Figures commonFigures() {
    Figures figures{};
    figures.DistanceMpc = model::GalaxyDistanceKpc / KpcPerMpc;
    figures.RecessionKms = model::GalaxyRecessionKms;
    // Receding: the line comes in below its rest frequency, by v / c to first order.
    figures.RecessionLineMHz =
        model::RestFrequencyMHz *
        (1 - model::GalaxyRecessionKms * model::MetresPerKilometre / model::SpeedOfLightMs);
    const model::ObservedQuantities example =
        model::ComputeObservedQuantities(model::VisibleDiscEdgePosition);
    figures.ExampleAngleArcmin = std::fabs(example.AngleArcmin);
    figures.ExampleRadiusKpc = std::fabs(example.RingDistanceKpc);
    figures.EdgeRadiusKpc = model::VisibleDiscEdge().RadiusKpc;
    const model::ObservedQuantities outer = model::ComputeObservedQuantities(model::FirstPosition);
    figures.OuterAngleArcmin = std::fabs(outer.AngleArcmin);
    figures.OuterRadiusKpc = std::fabs(outer.RingDistanceKpc);
    figures.GravitationalConstant = model::GravitationalConstant;
    return figures;
}

} // namespace

MassModelFigures ComputeMassModelFigures() {
    const model::MassModelData here = model::PublishedMassModel(model::ProgramDistanceMpc);
    const model::MassModelData newer = model::PublishedMassModel(model::PublishedDistanceMpc);
    const model::MassModelParameters fit = model::BestFit(here);
    const model::MassModelParameters newerFit = model::BestFit(newer);
    return {fit.MassToLight,
            fit.CoreRadiusKpc,
            fit.AsymptoticSpeedKms,
            model::ChiSquaredPerPoint(here, fit),
            model::ProgramDistanceMpc,
            model::PublishedDistanceMpc,
            model::MassesAtLastRadius(here, fit).DarkSharePercent(),
            model::MassesAtLastRadius(newer, newerFit).DarkSharePercent()};
}

Figures ComputeFigures() {
    Figures figures = commonFigures();
    figures.MassModel = ComputeMassModelFigures();
    figures.EdgeSpeedKms = model::VisibleDiscEdge().SpeedKms;
    figures.OuterSpeedKms =
        std::fabs(model::ComputeObservedQuantities(model::FirstPosition).VelocityKms);
    figures.StudentValues = false;
    return figures;
}

Figures ComputeStudentFigures(const model::MeasurementLog& log) {
    Figures figures = commonFigures();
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

rich::Document Page(const Figures& figures, std::string_view separator) {
    const auto fixed = [separator](double value, int decimals) {
        return model::FormatFixed(value, 18, decimals, separator);
    };
    const auto general = [separator](double value) {
        return model::FormatGeneral(value, separator);
    };
    const std::string kpc = std::string(Nbsp) + "kpc";
    const std::string kms = std::string(Nbsp) + "km/s";
    const std::string equals = std::string(Nbsp) + "=" + Nbsp;
    const std::string edgeKpc = fixed(figures.EdgeRadiusKpc, 2) + kpc;
    const std::string outerKpc = fixed(figures.OuterRadiusKpc, 2) + kpc;
    // What stands for a speed: its value, marked as theirs in the students' mode, or the value
    // they have yet to enter and where.
    const auto missing = [&general](double angle) {
        return "dafür fehlt noch dein Wert bei " + general(angle) + "′ oder " + Minus +
               general(angle) + "′";
    };
    const auto speed = [&](double value) {
        return general(value) + kms + (figures.StudentValues ? " (dein Wert)" : "");
    };
    const auto mass = [&](double speedKms, double radiusKpc) {
        return model::EnclosedMassSolarMasses(speedKms, radiusKpc);
    };
    std::vector<Run> kepler =
        runs(edgeRadius(),
             text(equals + edgeKpc +
                  " ist der Rand der sichtbaren Scheibe (die gestrichelte Linie im "
                  "Diagramm), "),
             variable("v"), text("("), edgeRadius(), text(")"));
    if (figures.EdgeSpeedKms)
        kepler = runs(kepler, text(equals + speed(*figures.EdgeSpeedKms) +
                                   " die Geschwindigkeit "
                                   "dort. "));
    else
        kepler = runs(kepler, text(" die Geschwindigkeit dort (" +
                                   missing(figures.ExampleAngleArcmin) + "). "));
    kepler =
        runs(kepler, text("Sie enthält schon die Wirkung aller Masse innerhalb von "), edgeRadius(),
             text(", auch der unsichtbaren. Angenommen wird: keine Masse außerhalb von "),
             edgeRadius(), text(", die Masse kugelförmig verteilt, das Gas auf Kreisbahnen."));

    std::vector<Run> masses =
        runs(text("Innerhalb von "), edgeRadius(), text(equals + edgeKpc + ": "));
    if (figures.EdgeSpeedKms) {
        const double inside = mass(*figures.EdgeSpeedKms, figures.EdgeRadiusKpc);
        masses = runs(masses, variable("M"), text(" ≈ "), powerOfTen(inside, separator, 1),
                      text(" Sonnenmassen (rund " + billions(inside) + " Milliarden). "));
    } else {
        masses = runs(masses, text(missing(figures.ExampleAngleArcmin) + ". "));
    }
    masses = runs(masses, text("Innerhalb des äußersten Messpunkts, "), variable("r"),
                  text(equals + outerKpc));
    if (figures.OuterSpeedKms) {
        const double outside = mass(*figures.OuterSpeedKms, figures.OuterRadiusKpc);
        masses = runs(masses, text(" mit "), variable("v"),
                      text(equals + speed(*figures.OuterSpeedKms) + ": "), variable("M"),
                      text(" ≈ "), powerOfTen(outside, separator, 1),
                      text(" Sonnenmassen (rund " + billions(outside) + " Milliarden)"));
        if (figures.EdgeSpeedKms)
            masses = runs(
                masses,
                text(", " + fixed(outside / mass(*figures.EdgeSpeedKms, figures.EdgeRadiusKpc), 1) +
                     "-mal so viel"));
        masses = runs(masses, text("."));
    } else {
        masses = runs(masses, text(": " + missing(figures.OuterAngleArcmin) + "."));
    }

    rich::Document page{
        {BlockKind::Title, {text("Was zeigt die Kurve?")}},

        {BlockKind::Section, {text("Vom Winkel zum Abstand")}},
        {BlockKind::Paragraph,
         runs(text("Das Teleskop zielt um den Winkel "), variable("α"),
              text(" neben das Zentrum der Galaxie. NGC3198 ist "), variable("D"),
              text(equals + general(figures.DistanceMpc) + Nbsp + "Mpc (" +
                   general(figures.DistanceMpc * KpcPerMpc) + kpc + ") von uns entfernt. " +
                   "Daraus folgt der Abstand "),
              variable("r"), text(" vom Zentrum:"))},
        {BlockKind::Formula,
         runs(variable("r"), text(" = "), variable("D"), text(" · tan "), variable("α"))},
        {BlockKind::Paragraph,
         runs(text("Zum Beispiel ergibt "), variable("α"),
              text(equals + general(figures.ExampleAngleArcmin) + "′ den Abstand "), variable("r"),
              text(equals + fixed(figures.ExampleRadiusKpc, 2) + kpc + "."))},

        {BlockKind::Section, {text("Das Vorzeichen von v")}},
        {BlockKind::Paragraph,
         runs(variable("v"),
              text(Nbsp + std::string(">") + Nbsp +
                   "0 heißt: Das Gas kommt auf uns zu, die Frequenz ist höher als "),
              variable("f"), sub("0"), text(" (linke Seite). "), variable("v"),
              text(Nbsp + std::string("<") + Nbsp +
                   "0 heißt: Es entfernt sich (rechte Seite). Die Galaxie als Ganzes entfernt "
                   "sich mit etwa " +
                   general(figures.RecessionKms) + kms + " (ihre Linie läge bei " +
                   fixed(figures.RecessionLineMHz, 1) + Nbsp + "MHz); das ist abgezogen: "),
              variable("v"),
              text(" ist allein die Rotation. Astronomen zählen das Vorzeichen umgekehrt."))},
        {BlockKind::Paragraph,
         runs(text("Wer "), variable("v"),
              text(" selbst berechnet, nimmt die angezeigte Frequenz "), variable("f"),
              text(": Die Spitze im Spektrum zeigt sie nur auf einen Kanal genau."))},

        {BlockKind::Section, {text("Die Kepler-Erwartung")}},
        {BlockKind::Paragraph,
         runs(text("Läge die ganze Masse innerhalb von "), edgeRadius(),
              text(", kreiste das Gas weiter außen wie die Planeten um die Sonne. Die "
                   "Gravitation hält es auf seiner Kreisbahn, "),
              variable("v"), text("²/"), variable("r"), text(" = "), variable("G"), text(" · "),
              variable("M"), text("/"), variable("r"), text("²"),
              text(", also fällt die Geschwindigkeit nach außen ab:"))},
        {BlockKind::Formula,
         runs(variable("v"), text("("), variable("r"), text(") = "), variable("v"), text("("),
              edgeRadius(), text(") · √("), edgeRadius(), text(" / "), variable("r"), text(")"))},
        {BlockKind::Paragraph, kepler},

        {BlockKind::Section, {text("Die Masse innerhalb von r")}},
        {BlockKind::Paragraph,
         runs(text("Umgekehrt verrät die gemessene Geschwindigkeit, wie viel Masse innerhalb "
                   "des Abstands "),
              variable("r"), text(" liegt:"))},
        {BlockKind::Formula,
         runs(variable("M"), text("("), variable("r"), text(") = "), variable("v"), text("²"),
              text(" · "), variable("r"), text(" / "), variable("G"),
              text(std::string(Nbsp) + Nbsp + Nbsp + "mit" + Nbsp + Nbsp), variable("G"),
              text(" = "), powerOfTen(figures.GravitationalConstant, separator),
              text(" kpc · (km/s)² / Sonnenmasse"))},
        {BlockKind::Paragraph, masses},

        {BlockKind::Section, {text("Was die Lücke bedeutet")}},
        {BlockKind::Paragraph,
         runs(text("Außerhalb von "), edgeRadius(),
              text(" bleibt die gemessene Kurve fast flach und liegt weit über der "
                   "Kepler-Kurve. Dort kreist das Gas also schneller, als die Masse innerhalb "
                   "von "),
              edgeRadius(),
              text(" erlaubt: Auch außerhalb liegt Masse, die wir nicht sehen. Man nennt sie "
                   "dunkle Materie."))},
    };
    const rich::Document model = massModelSection(figures, separator);
    page.insert(page.end(), model.begin(), model.end());
    return page;
}

} // namespace explain_text
