#include "ui/form/pages/LogPageViews.h"

#include "model/kepler_expectation.h"
#include "model/number_format.h"
#include "model/rotation_curve.h"
#include "model/rotation_table.h"

#include <algorithm>

namespace pages {

model::ExportOptions ExportOptionsFor(const LogMode& mode, const model::MeasurementLog& log,
                                      const std::string& decimalSeparator) {
    model::ExportOptions options;
    options.DecimalSeparator = decimalSeparator;
    options.WithVelocity = mode.VelocityShown();
    options.WithStudentVelocity =
        mode.VelocityHidden ||
        std::any_of(log.Rows().begin(), log.Rows().end(),
                    [](const model::LogRow& row) { return row.StudentVelocityKms.has_value(); });
    options.MassFromStudents = mode.VelocityHidden;
    options.Task = mode.Locked;
    return options;
}

model::ExportOptions StoreOptionsFor(const LogMode& mode) {
    model::ExportOptions options;
    options.DecimalSeparator = ".";
    options.WithVelocity = !mode.VelocityHidden;
    options.WithStudentVelocity = true;
    options.MassFromStudents = mode.VelocityHidden;
    options.Task = mode.Locked;
    return options;
}

chart::ChartContent ChartContentFor(const LogMode& mode, const model::MeasurementLog& log,
                                    const std::string& decimalSeparator) {
    chart::ChartContent content;
    // A hidden velocity is not even handed to the drawing.
    if (mode.VelocityShown())
        content.Points = model::RotationCurvePoints(log);
    content.Galaxy = &log.Measured();
    // "Prüfen" records verdicts, never the answers: the chart shows the first attempts' score.
    if (mode.VelocityHidden && !log.Checks().empty())
        content.Score = "Prüfung: " + model::ScoreText(log) + " (erste Versuche)";
    content.StudentPoints = model::StudentCurvePoints(log);
    content.SpeedsHidden = !mode.VelocityShown();
    if (mode.MassView)
        content.Quantity = chart::ChartQuantity::Mass;
    // In their mode the line starts from the students' own v(r0), or is not drawn and the chart
    // says what is missing; otherwise from the table's, once there is anything to compare.
    if (mode.Kepler && mode.VelocityHidden) {
        content.Kepler = model::StudentDiscEdge(log);
        if (!content.Kepler) {
            const std::string angle = model::FormatGeneral(
                log.Measured().Table[log.Measured().VisibleEdgePosition].AngleArcmin,
                decimalSeparator);
            content.KeplerMissing =
                "Für die Kepler-Linie fehlt dein Wert bei " + angle + "′ oder −" + angle + "′";
        }
    } else if (mode.Kepler && !log.Empty()) {
        content.Kepler = model::VisibleDiscEdge(log.Measured());
    }
    content.NoReadings = log.Empty();
    content.DecimalSeparator = decimalSeparator;
    return content;
}

} // namespace pages
