/*
 * Writes the measurement log as separated text for a spreadsheet. ClipboardText and CsvText differ
 * in separator, line end and byte order mark, and both hand over to Table, which puts a title line
 * before one line per row. The shared column list decides which columns appear, and a field is
 * quoted only when its line is joined, so the functions that produce cell texts need not care
 * about separators.
 */
#include "model/log_export.h"

#include "model/enclosed_mass.h"
#include "model/log_columns.h"
#include "model/number_format.h"
#include "model/student_velocity.h"

#include <vector>

namespace model {

namespace {

std::vector<std::string> Header(const MeasurementLog& log, const ExportOptions& options) {
    std::vector<std::string> header;
    for (const LogColumn& column : LogColumns())
        if (column.Included(log, options))
            header.emplace_back(column.Title);
    return header;
}

std::vector<std::string> Fields(const MeasurementLog& log, const LogRow& row,
                                const ExportOptions& options) {
    std::vector<std::string> fields;
    // The same test with the same log and options as in Header keeps each field under its title;
    // ReadLogCsv refuses a row whose field count differs from the header's.
    for (const LogColumn& column : LogColumns())
        if (column.Included(log, options))
            fields.push_back(column.Field(log, row, options));
    return fields;
}

// A name or a list of further attempts can hold the field separator or a quotation mark; no
// number holds the separator, as it is never the decimal separator. Such a field is quoted as
// spreadsheets quote it.
std::string Field(const std::string& text, char separator) {
    if (text.find(separator) == std::string::npos && text.find('"') == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // With ';' as separator, a;"b" becomes "a;""b""": each inner mark is doubled, so
        // SplitFields can tell it from the closing one.
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string Line(const std::vector<std::string>& fields, char separator, std::string_view end) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        line += Field(fields[i], separator);
    }
    line += end;
    return line;
}

std::string Table(const MeasurementLog& log, const ExportOptions& options, char separator,
                  std::string_view end) {
    // A log without rows still gives the title line, which ReadLogCsv takes only with
    // EmptyLog::Accepted.
    std::string text = Line(Header(log, options), separator, end);
    for (const LogRow& row : log.Rows())
        text += Line(Fields(log, row, options), separator, end);
    return text;
}

} // namespace

std::string EnclosedMassText(const LogRow& row, const ExportOptions& options) {
    double velocity = 0;
    // Tested first, so the students' velocity wins even where the program's is shown too. A row
    // without one stays empty instead of falling back to the program's value.
    if (options.MassFromStudents) {
        if (!row.StudentVelocityKms)
            return {};
        velocity = *row.StudentVelocityKms;
    } else if (options.WithVelocity) {
        velocity = row.Quantities.VelocityKms;
    } else {
        return {};
    }
    const double mass = EnclosedMassSolarMasses(velocity, row.Quantities.RingDistanceKpc);
    return FormatFixed(mass / MassUnitSolarMasses, 15, 2, options.DecimalSeparator);
}

std::string VelocityText(const LogRow& row, const ExportOptions& options) {
    if (!options.WithVelocity)
        return std::string(HiddenVelocityText);
    return FormatObservedQuantities(row.Quantities, options.DecimalSeparator).Velocity;
}

std::string CheckText(const MeasurementLog& log, const LogRow& row) {
    const PositionChecks* checks = log.ChecksOf(row.Position);
    return checks ? CheckSummaryText(*checks, row.StudentVelocityKms) : std::string();
}

std::string ScoreText(const MeasurementLog& log) {
    const FirstAttemptScore score = ScoreOf(log.Checks());
    return std::to_string(score.Right) + " von " + std::to_string(score.Checked) + " richtig";
}

std::string StudentVelocityText(const LogRow& row, std::string_view decimalSeparator) {
    // Tests whether a value is there, not its size: an entered 0 is written, not left blank.
    return row.StudentVelocityKms ? FormatPlain(*row.StudentVelocityKms, decimalSeparator)
                                  : std::string();
}

char CsvFieldSeparator(std::string_view decimalSeparator) {
    return decimalSeparator == "," ? ';' : ',';
}

std::string ClipboardText(const MeasurementLog& log, const ExportOptions& options) {
    return Table(log, options, '\t', "\n");
}

std::string CsvText(const MeasurementLog& log, const ExportOptions& options) {
    // Used only to choose the field separator; Table gets the options unchanged. The view may
    // point into options, which outlives its use here.
    const std::string_view decimal =
        options.DecimalSeparator.empty() ? std::string_view(".") : options.DecimalSeparator;
    return std::string(Utf8ByteOrderMark) + Table(log, options, CsvFieldSeparator(decimal), "\r\n");
}

} // namespace model
