#include "model/log_import.h"

#include "model/decimal_text.h"
#include "model/enclosed_mass.h"
#include "model/log_columns.h"
#include "model/log_export.h"
#include "model/rotation_table.h"
#include "model/student_name.h"
#include "model/text_encoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace model {

namespace {

// The mass column's title up to its unit, whose way of writing the power of ten may change.
constexpr std::string_view EnclosedMassHeaderStart = "Eingeschlossene Masse";

struct Lines {
    std::vector<std::string_view> Text;
    // The index of the first line that holds a carriage return of its own, if any.
    std::optional<std::size_t> StrayReturn;
};

// Lines end with "\r\n" or "\n"; a file that holds no "\n" at all may end its lines with "\r"
// alone, as old Mac programs wrote. A "\r" anywhere else would be read as part of a field.
Lines SplitLines(std::string_view text) {
    const char end = text.find('\n') == std::string_view::npos ? '\r' : '\n';
    Lines lines;
    while (!text.empty()) {
        const std::size_t at = text.find(end);
        std::string_view line = text.substr(0, at);
        if (end == '\n' && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!lines.StrayReturn && line.find('\r') != std::string_view::npos)
            lines.StrayReturn = lines.Text.size();
        lines.Text.push_back(line);
        if (at == std::string_view::npos)
            break;
        text.remove_prefix(at + 1);
    }
    return lines;
}

// Fields as spreadsheets write them: a field in quotation marks may hold the separator, and a
// doubled mark inside stands for one. A quotation left open runs to the end of the line.
std::vector<std::string> SplitFields(std::string_view line, char separator) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (true) {
        std::string field;
        if (at < line.size() && line[at] == '"') {
            ++at;
            while (at < line.size()) {
                if (line[at] == '"') {
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field += line[at++];
            }
        }
        const std::size_t end = line.find(separator, at);
        field += line.substr(at, end == std::string_view::npos ? end : end - at);
        fields.push_back(std::move(field));
        if (end == std::string_view::npos)
            return fields;
        at = end + 1;
    }
}

struct Columns {
    std::optional<std::size_t> Position, Angle, Distance, Frequency, Velocity, StudentVelocity,
        Mass, Name, Task, Verdict, FirstValue, FirstTime, MassModelBefore, FurtherAttempts;
};

std::optional<std::size_t> ColumnOf(const std::vector<std::string>& header,
                                    std::string_view title) {
    const auto found = std::find(header.begin(), header.end(), title);
    if (found == header.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - header.begin());
}

std::optional<std::size_t> ColumnStartingWith(const std::vector<std::string>& header,
                                              std::string_view start) {
    const auto found = std::find_if(header.begin(), header.end(), [start](std::string_view title) {
        return title.substr(0, start.size()) == start;
    });
    if (found == header.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - header.begin());
}

LogImport Refused(std::size_t lineNumber, const std::string& what) {
    return {{}, "Zeile " + std::to_string(lineNumber) + ": " + what};
}

std::string Quoted(std::string_view field) {
    return "„" + std::string(field) + "“";
}

// The masses a row may carry: from the program's velocity where the file has that column, from
// the students' own value where the row has one; an empty field where a task's log has no own
// value yet. A log of the task with "Prüfen" on shows the program's velocity but computes the mass
// from the students' values, so a row with both columns may hold either.
struct MassRule {
    std::optional<double> FromProgram, FromStudent;
    bool EmptyAllowed;
};

bool MassAccepted(std::string_view field, const MassRule& rule) {
    if (field.empty())
        return rule.EmptyAllowed;
    const std::optional<DecimalReading> mass = ReadDecimal(field);
    return mass && ((rule.FromProgram && IsRoundingOf(*mass, *rule.FromProgram)) ||
                    (rule.FromStudent && IsRoundingOf(*mass, *rule.FromStudent)));
}

double MassInUnits(double velocityKms, double radiusKpc) {
    return EnclosedMassSolarMasses(velocityKms, radiusKpc) / MassUnitSolarMasses;
}

std::string FieldOf(const std::vector<std::string>& fields, std::optional<std::size_t> column) {
    return column ? fields[*column] : std::string();
}

// The record of "Prüfen" of a row, each verdict judged again from its value. Files of earlier
// versions have only the verdict, of the row's own value as it stands, and may say "daneben".
std::string ReadChecks(const std::vector<std::string>& fields, const Columns& columns,
                       const LogRow& row, std::optional<PositionChecks>& checks) {
    const std::string& verdict = fields[*columns.Verdict];
    const double programKms = row.Quantities.VelocityKms;
    const std::string firstValue = FieldOf(fields, columns.FirstValue);
    const std::string time = FieldOf(fields, columns.FirstTime);
    const std::string massModel = FieldOf(fields, columns.MassModelBefore);
    const std::string further = FieldOf(fields, columns.FurtherAttempts);
    if (verdict.empty()) {
        if (!firstValue.empty() || !time.empty() || !massModel.empty() || !further.empty())
            return "Die Zeile hat Versuche, aber keine Prüfung.";
        return {};
    }
    const bool earlierVersion = !columns.FirstValue;
    const std::optional<double> judged =
        earlierVersion ? row.StudentVelocityKms : ReadStudentVelocity(firstValue, ".").VelocityKms;
    if (!judged)
        return earlierVersion
                   ? "Die Prüfung " + Quoted(verdict) + " steht in einer Zeile ohne eigenen Wert."
                   : Quoted(firstValue) + " ist kein geprüfter Wert.";
    const VelocityVerdict first = CheckStudentVelocity(*judged, programKms);
    if (earlierVersion ? !VerdictWordMatches(verdict, first) : verdict != VerdictWord(first))
        return "Die Prüfung " + Quoted(verdict) + " passt nicht zum Wert " +
               Quoted(earlierVersion ? StudentVelocityText(row, ".") : firstValue) + ".";
    if (!time.empty() && !IsCheckTimeText(time))
        return Quoted(time) + " ist keine Zeit wie „2026-03-02 09:41 UTC“.";
    if (columns.MassModelBefore && massModel != YesMark && massModel != NoMark)
        return Quoted(massModel) + " in der Spalte „" + std::string(MassModelBeforeHeader) +
               "“ ist weder „ja“ noch „nein“.";
    PositionChecks read{row.Position, {{*judged, first, massModel == YesMark}}, time};
    std::string problem = ReadFurtherAttempts(further, programKms, read.Attempts);
    if (!problem.empty())
        return problem;
    checks = std::move(read);
    return {};
}

} // namespace

std::optional<int> ReadPosition(std::string_view field) {
    // Written as the program writes it: no sign, no leading zero, no decimals.
    if (field.empty() || field.size() > 2 || field.front() == '0' ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int position = 0;
    for (const char c : field)
        position = position * 10 + (c - '0');
    if (position < FirstPosition || position > LastPosition)
        return std::nullopt;
    return position;
}

LogImport ReadLogCsv(std::string_view text, std::size_t firstLine, EmptyLog empty) {
    if (LooksLikeUtf16(text))
        return {{},
                "Die Datei ist in UTF-16 gespeichert („Unicode-Text“); das Programm liest "
                "CSV-Dateien in UTF-8 oder Windows-1252. Speichern Sie sie in der "
                "Tabellenkalkulation als „CSV (UTF-8)“ und öffnen Sie sie dann noch einmal."};
    // A spreadsheet on Windows may save in Windows-1252; its umlauts are read as such.
    const std::optional<std::string> fromWindows1252 = Utf8FromWindows1252(text);
    if (fromWindows1252)
        text = *fromWindows1252;
    if (text.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark)
        text.remove_prefix(Utf8ByteOrderMark.size());
    Lines split = SplitLines(text);
    std::vector<std::string_view>& lines = split.Text;
    // The last line ends with a line break like every other.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    if (lines.empty())
        return {{}, "Die Datei ist leer."};
    if (split.StrayReturn && *split.StrayReturn < lines.size())
        return Refused(firstLine + *split.StrayReturn,
                       "Die Zeile enthält ein einzelnes Zeilenende-Zeichen (CR) mitten im Text; "
                       "die Datei mischt verschiedene Zeilenenden.");

    // The header tells the convention: ";" between fields goes with the decimal comma.
    const char separator = lines[0].find(';') != std::string_view::npos ? ';' : ',';
    const std::vector<std::string> header = SplitFields(lines[0], separator);
    const Columns columns{ColumnOf(header, PositionHeader),
                          ColumnOf(header, AngleHeader),
                          ColumnOf(header, DistanceHeader),
                          ColumnOf(header, FrequencyHeader),
                          ColumnOf(header, VelocityHeader),
                          ColumnOf(header, StudentVelocityHeader),
                          ColumnStartingWith(header, EnclosedMassHeaderStart),
                          ColumnOf(header, NameHeader),
                          ColumnOf(header, TaskHeader),
                          ColumnOf(header, VerdictHeader),
                          ColumnOf(header, FirstValueHeader),
                          ColumnOf(header, FirstCheckTimeHeader),
                          ColumnOf(header, MassModelBeforeHeader),
                          ColumnOf(header, FurtherAttemptsHeader)};
    if (!columns.Position || !columns.Angle || !columns.Distance || !columns.Frequency)
        return Refused(firstLine,
                       "Das ist keine Kopfzeile eines Messprotokolls (es fehlen die Spalten "
                       "Position, Blickwinkel, Abstand und Frequenz).");
    if (lines.size() == 1 && empty == EmptyLog::Refused)
        return Refused(firstLine + 1,
                       "Nach der Kopfzeile folgt kein Messwert; die Datei enthält kein "
                       "Messprotokoll.");

    LogImport result;
    std::array<std::size_t, LastPosition + 1> lineOf{};
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::size_t lineNumber = firstLine + index;
        const std::vector<std::string> fields = SplitFields(lines[index], separator);
        if (fields.size() != header.size())
            return Refused(lineNumber, "Die Zeile hat " + std::to_string(fields.size()) +
                                           " statt " + std::to_string(header.size()) + " Felder.");
        const std::optional<int> position = ReadPosition(fields[*columns.Position]);
        if (!position)
            return Refused(lineNumber,
                           Quoted(fields[*columns.Position]) + " ist keine Position von 1 bis 57.");
        const auto slot = static_cast<std::size_t>(*position);
        if (lineOf.at(slot) != 0)
            return Refused(lineNumber, "Die Position " + std::to_string(*position) +
                                           " steht schon in Zeile " +
                                           std::to_string(lineOf.at(slot)) + ".");
        lineOf.at(slot) = lineNumber;

        // A file names no galaxy yet: its readings are NGC 3198's, the galaxy of every start.
        LogRow row{*position, ComputeObservedQuantities(StartGalaxy(), *position), true,
                   std::nullopt};
        const ObservedQuantities& exact = row.Quantities;
        // A velocity that "Prüfen" left hidden beside a row without an own value.
        const bool velocityHidden =
            columns.Velocity && fields[*columns.Velocity] == HiddenVelocityText;
        struct Expected {
            std::optional<std::size_t> Column;
            double Value;
            const char* Name;
        };
        // Compared as numbers within the rounding of the text: a spreadsheet that saved the
        // file again may have dropped trailing zeros.
        for (const Expected& e :
             {Expected{columns.Angle, exact.AngleArcmin, "Blickwinkel"},
              Expected{columns.Distance, exact.RingDistanceKpc, "Abstand"},
              Expected{columns.Frequency, exact.LineFrequencyMHz, "Frequenz"},
              Expected{columns.Velocity, exact.VelocityKms, "Rotationsgeschwindigkeit"}}) {
            if (!e.Column || (e.Column == columns.Velocity && velocityHidden))
                continue;
            const std::string_view field = fields[*e.Column];
            const std::optional<DecimalReading> given = ReadDecimal(field);
            if (!given)
                return Refused(lineNumber, Quoted(field) + " (" + e.Name + ") ist keine Zahl.");
            if (!IsRoundingOf(*given, e.Value))
                return Refused(lineNumber, "Der Wert " + Quoted(field) + " (" + e.Name +
                                               ") passt nicht zur Position " +
                                               std::to_string(*position) + ".");
        }
        if (columns.StudentVelocity && !fields[*columns.StudentVelocity].empty()) {
            // Exactly what typing the value would keep.
            const StudentVelocityEntry own =
                ReadStudentVelocity(fields[*columns.StudentVelocity], ".");
            if (!own.VelocityKms)
                return Refused(lineNumber, Quoted(fields[*columns.StudentVelocity]) +
                                               " ist keine Geschwindigkeit von -500 bis 500 "
                                               "km/s.");
            row.StudentVelocityKms = own.VelocityKms;
        }
        if (columns.Mass) {
            const MassRule rule{
                columns.Velocity && !velocityHidden
                    ? std::optional<double>(MassInUnits(exact.VelocityKms, exact.RingDistanceKpc))
                    : std::nullopt,
                row.StudentVelocityKms ? std::optional<double>(MassInUnits(*row.StudentVelocityKms,
                                                                           exact.RingDistanceKpc))
                                       : std::nullopt,
                columns.StudentVelocity && !row.StudentVelocityKms};
            if (!MassAccepted(fields[*columns.Mass], rule))
                return Refused(lineNumber, "Die Masse " + Quoted(fields[*columns.Mass]) +
                                               " passt nicht zur Geschwindigkeit der Zeile.");
        }
        if (columns.Name) {
            // One log is one student's: every row names the same.
            const std::string& name = fields[*columns.Name];
            if (!IsStudentName(name))
                return Refused(lineNumber, "Der Name " + Quoted(name) +
                                               " ist kein Name, wie ihn das Programm schreibt.");
            if (index > 1 && name != result.StudentName)
                return Refused(lineNumber, "Der Name " + Quoted(name) +
                                               " ist ein anderer als in der Zeile davor.");
            result.StudentName = name;
        }
        if (columns.Task) {
            const std::string_view mark = fields[*columns.Task];
            if (mark != TaskMark && !mark.empty())
                return Refused(lineNumber, Quoted(mark) + " in der Spalte „Aufgabe“ ist weder „ja“ "
                                                          "noch leer.");
            result.Task = result.Task || mark == TaskMark;
        }
        if (columns.Verdict) {
            std::optional<PositionChecks> checks;
            const std::string problem = ReadChecks(fields, columns, row, checks);
            if (!problem.empty())
                return Refused(lineNumber, problem);
            if (checks)
                result.Checks.push_back(std::move(*checks));
        }
        result.Rows.push_back(row);
    }
    // As the log keeps them.
    std::sort(
        result.Checks.begin(), result.Checks.end(),
        [](const PositionChecks& a, const PositionChecks& b) { return a.Position < b.Position; });
    return result;
}

} // namespace model
