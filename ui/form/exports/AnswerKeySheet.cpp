/*
 * Builds the answer key for one galaxy as a worksheet of HTML. The text is appended in reading
 * order: the head, a paragraph with the constants and the tolerance, the table with one row per
 * entry of model::AnswerKey, and the closing words on the lock. Numbers are formatted with the
 * caller's decimal separator, so prose and table agree.
 */
#include "ui/form/exports/AnswerKeySheet.h"

#include "model/answer_key.h"
#include "model/number_format.h"
#include "model/physical_constants.h"
#include "model/student_velocity.h"
#include "ui/form/pages/LogTableText.h"

#include <string>
#include <utility>
#include <vector>

namespace {

std::string paragraph(std::string_view text) {
    return "<p style=\"font-size: 10pt\">" + EscapedHtml(text) + "</p>\n";
}

} // namespace

Worksheet MakeAnswerKeySheet(const model::Galaxy& galaxy, std::string_view separator) {
    Worksheet sheet;
    sheet.Title = "Rotationskurve von " + std::string(galaxy.Name) + " – Lösungsblatt";
    sheet.Html = WorksheetHeadHtml(sheet.Title, "");
    // The cast drops the fraction of the km/s value, leaving whole digits that the paragraph
    // splits before the last three: 299792 is printed as 299 792.
    const std::string light =
        std::to_string(static_cast<long>(model::SpeedOfLightMs / model::MetresPerKilometre));
    sheet.Html += paragraph(
        "Für die Lehrkraft. Alle " + std::to_string(model::PositionCount) +
        " Messpositionen mit den Ergebnissen, die aus der angezeigten Frequenz folgen (f₀ = " +
        model::FormatFixed(model::RestFrequencyMHz, 8, 3, separator) +
        " MHz, c = " + light.substr(0, light.size() - 3) + " " + light.substr(light.size() - 3) +
        " km/s, sin " + model::FormatGeneral(galaxy.InclinationDegrees, separator) +
        "° = " + model::FormatFixed(galaxy.SinInclination, 3, 2, separator) +
        "); als richtig gilt ein Wert, der höchstens " +
        model::FormatGeneral(model::CheckToleranceKms, separator) + " km/s abweicht.");
    // Cells are matched to titles by position alone: the readings come first, under ReadingTitles,
    // then shift, line-of-sight speed, velocity and mass under the four titles appended here. A
    // new column needs its title and its cell at the same place.
    WorksheetTable table;
    table.Header = {ReadingTitles.begin(), ReadingTitles.end()};
    table.Header.insert(table.Header.end(),
                        {"Δf in\nMHz", "v_Sicht in\nkm/s", VelocityTitle, MassTitle});
    for (const model::AnswerKeyRow& row : model::AnswerKey(galaxy)) {
        const model::ObservedTexts texts =
            model::FormatObservedQuantities(row.Quantities, separator);
        table.Rows.push_back({std::to_string(row.Position), texts.Angle, texts.Distance,
                              texts.Frequency, model::FormatFixed(row.ShiftMHz, 6, 3, separator),
                              model::FormatFixed(row.LineOfSightKms, 6, 1, separator),
                              model::FormatFixed(row.VelocityKms, 6, 1, separator),
                              model::FormatFixed(row.MassUnits, 15, 2, separator)});
    }
    sheet.Html += WorksheetTableHtml(table, 2);
    sheet.Html += paragraph(LockLimitsText);
    return sheet;
}
