#include "model/log_export.h"

#include "model/enclosed_mass.h"
#include "model/number_format.h"
#include "model/student_velocity.h"

#include <vector>

namespace model {

namespace {

std::vector<std::string> Header(const MeasurementLog& log, const ExportOptions& options) {
    std::vector<std::string> header{std::string(PositionHeader), "Blickwinkel in Bogenminuten",
                                    "Abstand vom Zentrum in kpc", "Frequenz in MHz"};
    if (options.WithVelocity)
        header.emplace_back(VelocityHeader);
    if (options.WithStudentVelocity)
        header.emplace_back(StudentVelocityHeader);
    header.emplace_back(EnclosedMassHeader);
    if (!log.StudentName().empty())
        header.emplace_back(NameHeader);
    if (options.Task)
        header.emplace_back(TaskHeader);
    if (options.WithVerdict)
        header.emplace_back(VerdictHeader);
    return header;
}

std::vector<std::string> Fields(const MeasurementLog& log, const LogRow& row,
                                const ExportOptions& options) {
    const ObservedTexts texts = FormatObservedQuantities(row.Quantities, options.DecimalSeparator);
    std::vector<std::string> fields{std::to_string(row.Position), texts.Angle, texts.Distance,
                                    texts.Frequency};
    if (options.WithVelocity)
        fields.push_back(VelocityText(row, options));
    if (options.WithStudentVelocity)
        fields.push_back(StudentVelocityText(row, options.DecimalSeparator));
    fields.push_back(EnclosedMassText(row, options));
    if (!log.StudentName().empty())
        fields.push_back(log.StudentName());
    if (options.Task)
        fields.emplace_back(TaskMark);
    if (options.WithVerdict)
        fields.push_back(VerdictText(row));
    return fields;
}

// Only a name can hold the field separator or a quotation mark: the separator is never the
// decimal separator, and no header holds one. Such a field is quoted as spreadsheets quote it.
std::string Field(const std::string& text, char separator) {
    if (text.find(separator) == std::string::npos && text.find('"') == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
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
    std::string text = Line(Header(log, options), separator, end);
    for (const LogRow& row : log.Rows())
        text += Line(Fields(log, row, options), separator, end);
    return text;
}

} // namespace

std::string EnclosedMassText(const LogRow& row, const ExportOptions& options) {
    double velocity = 0;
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
    if (!options.WithVelocity || (options.VelocityOnlyWithStudentValue && !row.StudentVelocityKms))
        return std::string(HiddenVelocityText);
    return FormatObservedQuantities(row.Quantities, options.DecimalSeparator).Velocity;
}

// Words rather than a tick mark: the form's font, Liberation Sans, has no tick.
std::string VerdictText(const LogRow& row) {
    if (!row.StudentVelocityKms)
        return {};
    switch (CheckStudentVelocity(*row.StudentVelocityKms, row.Quantities.VelocityKms)) {
    case VelocityVerdict::Within:
        return "richtig";
    case VelocityVerdict::WrongSign:
        return "Vorzeichen falsch";
    case VelocityVerdict::Outside:
        break;
    }
    return "daneben";
}

std::string ScoreText(const MeasurementLog& log) {
    CheckScore score;
    for (const LogRow& row : log.Rows()) {
        if (!row.StudentVelocityKms)
            continue;
        ++score.Checked;
        if (CheckStudentVelocity(*row.StudentVelocityKms, row.Quantities.VelocityKms) ==
            VelocityVerdict::Within)
            ++score.Right;
    }
    return std::to_string(score.Right) + " von " + std::to_string(score.Checked) + " richtig";
}

std::string StudentVelocityText(const LogRow& row, std::string_view decimalSeparator) {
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
    const std::string_view decimal =
        options.DecimalSeparator.empty() ? std::string_view(".") : options.DecimalSeparator;
    return std::string(Utf8ByteOrderMark) + Table(log, options, CsvFieldSeparator(decimal), "\r\n");
}

} // namespace model
