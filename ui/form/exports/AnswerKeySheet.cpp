#include "ui/form/exports/AnswerKeySheet.h"

#include "model/answer_key.h"
#include "model/number_format.h"
#include "ui/form/pages/LogTableText.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view KeyTitle = "Rotationskurve von NGC3198 – Lösungsblatt";

std::string paragraph(std::string_view text) {
    return "<p style=\"font-size: 10pt\">" + EscapedHtml(text) + "</p>\n";
}

} // namespace

Worksheet MakeAnswerKeySheet(std::string_view separator) {
    Worksheet sheet;
    sheet.Title = std::string(KeyTitle);
    sheet.Html = WorksheetHeadHtml(sheet.Title, "");
    sheet.Html += paragraph("Für die Lehrkraft. Alle 57 Messpositionen mit den Ergebnissen, die "
                            "aus der angezeigten Frequenz folgen (f₀ = 1420,406 MHz, c = 300 000 "
                            "km/s, sin 70° = 0,94); als richtig gilt ein Wert, der höchstens 3 "
                            "km/s abweicht.");
    WorksheetTable table;
    table.Header = {ReadingTitles.begin(), ReadingTitles.end()};
    table.Header.insert(table.Header.end(),
                        {"Δf in\nMHz", "v_Sicht in\nkm/s", VelocityTitle, MassTitle});
    for (const model::AnswerKeyRow& row : model::AnswerKey()) {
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
