/*
 * Builds the printable exercise sheet as one HTML string plus its list of pictures.
 * MakeTaskWorksheet appends the parts in reading order: head, task, constants, table, check
 * results if asked for, and the grid. The helpers keep no state and return finished fragments or
 * table data; text from the log is escaped either by paragraph() here or by the shared worksheet
 * functions. WithVerdicts switches the table's last column and the check paragraphs together, and
 * one decimal separator is handed down to the number formatting.
 */
#include "ui/form/exports/TaskWorksheet.h"

#include "model/enclosed_mass.h"
#include "model/log_export.h"
#include "model/number_format.h"
#include "model/observed_quantities.h"
#include "model/physical_constants.h"
#include "model/student_velocity.h"
#include "ui/form/pages/LogTableText.h"

#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view TaskSheetTitle = "Rotationskurve von NGC3198 – Arbeitsblatt";

constexpr std::string_view TaskText =
    "Berechne für jede Messposition aus der gemessenen Frequenz f der 21-cm-Linie die "
    "Rotationsgeschwindigkeit v und trage sie in die Tabelle ein. Zeichne dann v über dem "
    "Abstand r in das Gitter und beschreibe, wie die Kurve nach außen verläuft.";

// The text is escaped but the style goes into the attribute as it stands, so a style must not
// contain a double quote.
std::string paragraph(const std::string& text, std::string_view style = "font-size: 11pt") {
    return "<p style=\"" + std::string(style) + "\">" + EscapedHtml(text) + "</p>\n";
}

// The constants as the program computes with them, never typed in twice.
std::string constantsHtml(const model::Galaxy& galaxy, std::string_view separator) {
    const std::string restFrequency = model::FormatFixed(model::RestFrequencyMHz, 8, 3, separator);
    // The cast cuts the decimals off rather than rounding: 299792.458 km/s prints as 299792.
    const std::string light =
        std::to_string(static_cast<long>(model::SpeedOfLightMs / model::MetresPerKilometre));
    const std::string inclination = model::FormatFixed(galaxy.SinInclination, 3, 2, separator);
    const std::string tilt = model::FormatGeneral(galaxy.InclinationDegrees, separator);
    const std::string distance = model::FormatFixed(galaxy.DistanceKpc / 1000, 3, 1, separator);
    // Scaled by a million because the power of ten is printed separately below; the factor here
    // and the exponent there must change together.
    const std::string gravity =
        model::FormatFixed(model::GravitationalConstant * 1e6, 4, 2, separator);
    std::string html = "<p style=\"font-size: 11pt\"><b>Konstanten:</b> ";
    // This text stops at "· 10" so that the raised exponent can follow as markup. The markup stays
    // outside EscapedHtml, which would turn its tags and &minus; into visible characters.
    html += EscapedHtml(
        "f₀ = " + restFrequency + " MHz (Ruhefrequenz der 21-cm-Linie),  c = " + light +
        " km/s,  sin " + tilt + "° = " + inclination + " (" + tilt +
        "° = Neigung der Scheibe),  D = " + distance + " Mpc,  G = " + gravity + " · 10");
    // The exponent raised by the document rather than by a superscript character, which the
    // program's font does not have.
    html += "<sup>&minus;6</sup>" + EscapedHtml(" kpc · (km/s)² pro Sonnenmasse");
    html += "</p>\n";
    html += "<p style=\"font-size: 11pt\"><b>Schritte:</b> ";
    html += EscapedHtml("Δf = f − f₀;  v_Sicht = c · Δf / f₀;  v = v_Sicht / sin 70°;  "
                        "r = D · tan α steht schon in der Tabelle;  M = v² · |r| / G.");
    html += "</p>\n";
    html += "<p style=\"font-size: 11pt\"><b>Vorzeichen:</b> ";
    html += EscapedHtml("Ist f größer als f₀, sind Δf, v_Sicht und v positiv, ist f kleiner, "
                        "sind sie negativ. Die Masse M ist immer positiv.");
    html += "</p>\n";
    return html;
}

// Header and cells are built separately and matched by position alone, so a column added to one
// must be added to the other at the same place, the verdict column included.
WorksheetTable taskTable(const model::MeasurementLog& log, const TaskSheetOptions& options) {
    WorksheetTable table;
    // The readings' titles as the log's table has them, then the columns to compute in.
    table.Header = {ReadingTitles.begin(), ReadingTitles.end()};
    // The line breaks inside these titles become <br> when the table is turned into HTML.
    table.Header.insert(table.Header.end(),
                        {"Δf in\nMHz", "v_Sicht in\nkm/s", VelocityTitle, MassTitle});
    if (options.WithVerdicts)
        table.Header.emplace_back(CheckTitle);
    for (const model::LogRow& row : log.Rows()) {
        const model::ObservedTexts texts =
            model::FormatObservedQuantities(row.Quantities, options.DecimalSeparator);
        // The empty cells are the ones to fill in by hand: Δf, v_Sicht and the mass. The velocity
        // cell takes the student's own value; the program's velocity, which texts also carries, is
        // left out so that the sheet does not give the answer away.
        std::vector<std::string> cells{std::to_string(row.Position),
                                       texts.Angle,
                                       texts.Distance,
                                       texts.Frequency,
                                       {},
                                       {},
                                       model::StudentVelocityText(row, options.DecimalSeparator),
                                       {}};
        if (options.WithVerdicts)
            cells.push_back(model::CheckText(log, row));
        table.Rows.push_back(std::move(cells));
    }
    return table;
}

// When the first check was made and whether the mass model had been seen before any attempt.
std::string checkRecordText(const model::MeasurementLog& log) {
    std::string earliest;
    int afterMassModel = 0;
    int further = 0;
    for (const model::PositionChecks& checks : log.Checks()) {
        // Times are compared as text, so the smallest string counts as the earliest. Entries
        // without a time are passed over, as an empty string would sort before all others.
        if (!checks.FirstTime.empty() && (earliest.empty() || checks.FirstTime < earliest))
            earliest = checks.FirstTime;
        // First attempts count here too, unlike in the number of further attempts.
        for (const model::CheckAttempt& attempt : checks.Attempts)
            afterMassModel += attempt.MassModelSeen ? 1 : 0;
        // The first attempt at a position is not a further one: three attempts at one position and
        // one at another add 2 + 0 = 2.
        further += static_cast<int>(checks.Attempts.size()) - 1;
    }
    std::string text = "Erste Prüfung: " + (earliest.empty() ? std::string("unbekannt") : earliest);
    text += "; weitere Versuche: " + std::to_string(further);
    text += "; Versuche nach geöffnetem Massenmodell: " + std::to_string(afterMassModel) + ".";
    return text;
}

} // namespace

// The grid is taken by value and moved into the sheet, which then owns the pixels that the HTML
// refers to by source name.
Worksheet MakeTaskWorksheet(const model::MeasurementLog& log, const TaskSheetOptions& options,
                            vcl::PixelImage grid) {
    Worksheet sheet;
    sheet.Title = std::string(TaskSheetTitle);
    sheet.Html = WorksheetHeadHtml(sheet.Title, log.StudentName());
    sheet.Html += paragraph(std::string(TaskText));
    sheet.Html += constantsHtml(log.Measured(), options.DecimalSeparator);
    // Room to write in every cell.
    sheet.Html += WorksheetTableHtml(taskTable(log, options), 6);
    if (options.WithVerdicts) {
        sheet.Html += paragraph(
            "Prüfung: " + model::ScoreText(log) + " (erste Versuche; richtig heißt: höchstens " +
                model::FormatGeneral(model::CheckToleranceKms, options.DecimalSeparator) +
                " km/s Abweichung)",
            "font-size: 12pt; font-weight: bold");
        sheet.Html += paragraph(checkRecordText(log));
    }
    // The picture has to be in the list before its HTML is written: the grid is moved from here
    // on, and the printed height is worked out from the stored image's proportions.
    sheet.Pictures.push_back({std::string(Worksheet::ChartSource), std::move(grid)});
    sheet.Html +=
        WorksheetPictureHtml(sheet.Pictures.front(), "Leeres Diagramm: v in km/s über r in kpc");
    return sheet;
}
