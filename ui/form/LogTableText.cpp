#include "ui/form/LogTableText.h"

#include "model/student_velocity.h"
#include "ui/form/InputRules.h"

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

TLogTableText MakeLogTableText(const model::MeasurementLog& log, const TLogTableView& view) {
    TLogTableText table;
    table.Titles = {"Pos.", "Winkel\nin ′", "r in\nkpc", "f in\nMHz", VelocityTitle};
    // The students' column stays while any row holds a value, so nothing they typed is ever
    // out of sight; it is editable only in their mode.
    const bool studentColumn = view.Options.WithStudentVelocity;
    if (studentColumn) {
        if (view.SelfCompute)
            table.EditableColumn = static_cast<int>(table.Titles.size());
        table.Titles.emplace_back(StudentVelocityTitle);
    }
    if (view.Checking)
        table.Titles.emplace_back(CheckTitle);
    table.Titles.emplace_back(MassTitle);

    table.Rows.reserve(log.Size());
    for (const model::LogRow& row : log.Rows()) {
        const model::ObservedTexts texts =
            model::FormatObservedQuantities(row.Quantities, view.DecimalSeparator);
        std::vector<std::string> cells{
            std::to_string(row.Position), texts.Angle, texts.Distance, texts.Frequency,
            view.Options.WithVelocity ? texts.Velocity : std::string(input::HiddenVelocityText)};
        if (studentColumn)
            cells.push_back(model::StudentVelocityText(row, view.DecimalSeparator));
        if (view.Checking)
            cells.emplace_back(row.StudentVelocityKms
                                   ? VerdictText(model::CheckStudentVelocity(
                                         *row.StudentVelocityKms, row.Quantities.VelocityKms))
                                   : "");
        cells.push_back(model::EnclosedMassText(row, view.Options));
        table.Rows.push_back(std::move(cells));
    }
    return table;
}
