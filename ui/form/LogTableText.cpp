/*
 * Turns the log into the titles and cells of its table. The export options derived from the mode
 * decide whether the velocity is shown and whether the students' column exists, while the mode
 * itself adds the check column and makes the students' column editable. Titles and cells are built
 * under the same conditions in the same order, so a new column has to be added in both places.
 */
#include "ui/form/LogTableText.h"

#include "model/student_velocity.h"
#include "ui/form/InputRules.h"
#include "ui/form/LogPageViews.h"

#include <algorithm>

namespace {

const char* VerdictText(model::VelocityVerdict verdict) {
    switch (verdict) {
    case model::VelocityVerdict::Within:
        return WithinText;
    case model::VelocityVerdict::WrongSign:
        return WrongSignText;
    case model::VelocityVerdict::Outside:
        break;
    }
    return OutsideText;
}

} // namespace

TLogTableText MakeLogTableText(const model::MeasurementLog& log, const form::LogMode& mode,
                               const std::string& decimalSeparator) {
    const model::ExportOptions options = form::ExportOptionsFor(mode, log, decimalSeparator);
    TLogTableText table;
    table.Titles = {"Pos.", "Winkel\nin ′", "r in\nkpc", "f in\nMHz", VelocityTitle};
    // The students' column stays while any row holds a value, so nothing they typed is ever
    // out of sight; it is editable only in their mode.
    const bool studentColumn = options.WithStudentVelocity;
    // The column's index is the number of titles before its own is appended: after the five fixed
    // titles it is 5.
    if (studentColumn) {
        if (mode.VelocityHidden)
            table.EditableColumn = static_cast<int>(table.Titles.size());
        table.Titles.emplace_back(StudentVelocityTitle);
    }
    if (mode.Checking)
        table.Titles.emplace_back(CheckTitle);
    table.Titles.emplace_back(MassTitle);

    table.Rows.reserve(log.Size());
    for (const model::LogRow& row : log.Rows()) {
        const model::ObservedTexts texts =
            model::FormatObservedQuantities(row.Quantities, decimalSeparator);
        // A hidden velocity still fills its cell with a placeholder, so the cells after it stay
        // under their titles.
        std::vector<std::string> cells{
            std::to_string(row.Position), texts.Angle, texts.Distance, texts.Frequency,
            options.WithVelocity ? texts.Velocity : std::string(input::HiddenVelocityText)};
        if (studentColumn)
            cells.push_back(model::StudentVelocityText(row, decimalSeparator));
        // A row without a student value gets an empty verdict cell; leaving the cell out would
        // move the mass under the check title.
        if (mode.Checking)
            cells.emplace_back(row.StudentVelocityKms
                                   ? VerdictText(model::CheckStudentVelocity(
                                         *row.StudentVelocityKms, row.Quantities.VelocityKms))
                                   : "");
        cells.push_back(model::EnclosedMassText(row, options));
        table.Rows.push_back(std::move(cells));
    }
    return table;
}
