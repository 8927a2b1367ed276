/*
 * Holds one constant table that turns a log into text columns. An entry pairs a title with a test
 * for whether the column appears and a function that gives one row's text. The functions keep no
 * state: what they write comes from the log, the row and the options passed in, or from fixed
 * words. The test looks at the whole log and its options, not at a row, so a column that is
 * included still has to give a field for rows with nothing to show.
 */
#include "model/log_columns.h"

#include "model/number_format.h"

#include <array>

namespace model {

namespace {

bool Always(const MeasurementLog&, const ExportOptions&) {
    return true;
}

// One checked position is enough to bring in all five check columns; the rows of unchecked
// positions then get empty fields in them.
bool HasChecks(const MeasurementLog& log, const ExportOptions&) {
    return !log.Checks().empty();
}

// Looked up by position, so two rows of the same position show the same checks. The result can be
// null, and each column tests for that before reading it.
const PositionChecks* ChecksOfRow(const MeasurementLog& log, const LogRow& row) {
    return log.ChecksOf(row.Position);
}

// The lambdas capture nothing, which lets them convert to the plain function pointers of
// LogColumn. The array's length is deduced from the entries.
constexpr std::array Columns{
    LogColumn{PositionHeader, Always,
              [](const MeasurementLog&, const LogRow& row, const ExportOptions&) {
                  return std::to_string(row.Position);
              }},
    LogColumn{AngleHeader, Always,
              [](const MeasurementLog&, const LogRow& row, const ExportOptions& options) {
                  // Formats the row's quantities together and keeps one part, as the distance and
                  // frequency columns do, so the three share one formatter and one separator.
                  return FormatObservedQuantities(row.Quantities, options.DecimalSeparator).Angle;
              }},
    LogColumn{
        DistanceHeader, Always,
        [](const MeasurementLog&, const LogRow& row, const ExportOptions& options) {
            return FormatObservedQuantities(row.Quantities, options.DecimalSeparator).Distance;
        }},
    LogColumn{
        FrequencyHeader, Always,
        [](const MeasurementLog&, const LogRow& row, const ExportOptions& options) {
            return FormatObservedQuantities(row.Quantities, options.DecimalSeparator).Frequency;
        }},
    LogColumn{
        VelocityHeader,
        [](const MeasurementLog&, const ExportOptions& options) { return options.WithVelocity; },
        [](const MeasurementLog&, const LogRow& row, const ExportOptions& options) {
            return VelocityText(row, options);
        }},
    LogColumn{StudentVelocityHeader,
              [](const MeasurementLog&, const ExportOptions& options) {
                  return options.WithStudentVelocity;
              },
              [](const MeasurementLog&, const LogRow& row, const ExportOptions& options) {
                  return StudentVelocityText(row, options.DecimalSeparator);
              }},
    LogColumn{EnclosedMassHeader, Always,
              [](const MeasurementLog&, const LogRow& row, const ExportOptions& options) {
                  return EnclosedMassText(row, options);
              }},
    LogColumn{
        NameHeader,
        [](const MeasurementLog& log, const ExportOptions&) { return !log.StudentName().empty(); },
        [](const MeasurementLog& log, const LogRow&, const ExportOptions&) {
            return log.StudentName();
        }},
    LogColumn{TaskHeader,
              [](const MeasurementLog&, const ExportOptions& options) { return options.Task; },
              [](const MeasurementLog&, const LogRow&, const ExportOptions&) {
                  return std::string(TaskMark);
              }},
    LogColumn{VerdictHeader, HasChecks,
              [](const MeasurementLog& log, const LogRow& row, const ExportOptions&) {
                  const PositionChecks* checks = ChecksOfRow(log, row);
                  // The front attempt is the first one, so later attempts leave this field
                  // unchanged. Reading it relies on a checks record holding at least one attempt.
                  return checks ? std::string(VerdictWord(checks->Attempts.front().Verdict))
                                : std::string();
              }},
    LogColumn{FirstValueHeader, HasChecks,
              [](const MeasurementLog& log, const LogRow& row, const ExportOptions& options) {
                  const PositionChecks* checks = ChecksOfRow(log, row);
                  return checks ? FormatPlain(checks->Attempts.front().ValueKms,
                                              options.DecimalSeparator)
                                : std::string();
              }},
    LogColumn{FirstCheckTimeHeader, HasChecks,
              [](const MeasurementLog& log, const LogRow& row, const ExportOptions&) {
                  const PositionChecks* checks = ChecksOfRow(log, row);
                  return checks ? checks->FirstTime : std::string();
              }},
    LogColumn{MassModelBeforeHeader, HasChecks,
              [](const MeasurementLog& log, const LogRow& row, const ExportOptions&) {
                  const PositionChecks* checks = ChecksOfRow(log, row);
                  // An empty field means the position was not checked, which must stay distinct
                  // from the "no" mark of a first check made without the mass model.
                  if (checks == nullptr)
                      return std::string();
                  return std::string(checks->Attempts.front().MassModelSeen ? YesMark : NoMark);
              }},
    LogColumn{FurtherAttemptsHeader, HasChecks,
              [](const MeasurementLog& log, const LogRow& row, const ExportOptions& options) {
                  const PositionChecks* checks = ChecksOfRow(log, row);
                  return checks ? FurtherAttemptsText(*checks, options.DecimalSeparator)
                                : std::string();
              }},
};

} // namespace

// Gives the whole table, unfiltered: Included has to be asked for the log and options at hand. The
// span stays valid because the table has static storage.
std::span<const LogColumn> LogColumns() {
    return Columns;
}

} // namespace model
