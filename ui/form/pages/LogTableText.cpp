/*
 * Appends titles and cells in one fixed order and under the same two conditions, so each row gets
 * as many cells as the table has titles.
 */
#include "ui/form/pages/LogTableText.h"

#include "ui/form/pages/LogPageViews.h"

TLogTableText MakeLogTableText(const model::MeasurementLog& log, const pages::LogMode& mode,
                               const std::string& decimalSeparator) {
    const model::ExportOptions options = pages::ExportOptionsFor(mode, log, decimalSeparator);
    TLogTableText table;
    table.Titles = {ReadingTitles.begin(), ReadingTitles.end()};
    table.Titles.emplace_back(VelocityTitle);
    // The students' column stays while any row holds a value, so nothing they typed is ever
    // out of sight; it is editable only in their mode.
    const bool studentColumn = options.WithStudentVelocity;
    if (studentColumn) {
        // The index is taken before the title is appended, so it is the new column's own: after
        // four reading titles and the velocity title it is 5.
        if (mode.VelocityHidden)
            table.EditableColumn = static_cast<int>(table.Titles.size());
        table.Titles.emplace_back(StudentVelocityTitle);
    }
    const bool checked = !log.Checks().empty();
    if (checked)
        table.Titles.emplace_back(CheckTitle);
    table.Titles.emplace_back(MassTitle);

    table.Rows.reserve(log.Size());
    for (const model::LogRow& row : log.Rows()) {
        const model::ObservedTexts texts =
            model::FormatObservedQuantities(row.Quantities, decimalSeparator);
        // These five cells answer to the four reading titles and the velocity title; a column
        // added on one side needs its partner at the same place on the other.
        std::vector<std::string> cells{std::to_string(row.Position), texts.Angle, texts.Distance,
                                       texts.Frequency, model::VelocityText(row, options)};
        if (studentColumn)
            cells.push_back(model::StudentVelocityText(row, decimalSeparator));
        if (checked)
            cells.push_back(model::CheckText(log, row));
        cells.push_back(model::EnclosedMassText(row, options));
        table.Rows.push_back(std::move(cells));
    }
    return table;
}
