#include "model/log_import.h"

#include "model/log_export.h"
#include "model/rotation_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <locale>
#include <optional>
#include <sstream>

namespace model {

namespace {

constexpr std::string_view AngleHeader = "Blickwinkel in Bogenminuten";
constexpr std::string_view DistanceHeader = "Abstand vom Zentrum in kpc";
constexpr std::string_view FrequencyHeader = "Frequenz in MHz";

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string_view> SplitFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t end = line.find(separator);
        fields.push_back(line.substr(0, end));
        if (end == std::string_view::npos)
            return fields;
        line.remove_prefix(end + 1);
    }
}

std::string WithPoint(std::string_view field) {
    std::string text(field);
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

std::optional<int> ParsePosition(std::string_view field) {
    if (field.empty() || field.size() > 2 ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int position = std::stoi(std::string(field));
    if (position < FirstPosition || position > LastPosition)
        return std::nullopt;
    return position;
}

// A number as the program writes one ("-12.5", "149", "1.5E-06"), read without the C locale.
std::optional<double> ParseNumber(const std::string& text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    std::size_t count = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        if (digits() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    double value = 0;
    stream >> value;
    if (stream.fail() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

struct Columns {
    std::optional<std::size_t> Position, Angle, Distance, Frequency, Velocity, StudentVelocity;
};

std::optional<std::size_t> ColumnOf(const std::vector<std::string_view>& header,
                                    std::string_view title) {
    const auto found = std::find(header.begin(), header.end(), title);
    if (found == header.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - header.begin());
}

LogImport Refused(std::size_t lineNumber, const std::string& what) {
    return {{}, "Zeile " + std::to_string(lineNumber) + ": " + what};
}

} // namespace

LogImport ReadLogCsv(std::string_view text, std::size_t firstLine) {
    if (text.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark)
        text.remove_prefix(Utf8ByteOrderMark.size());
    std::vector<std::string_view> lines = SplitLines(text);
    // The last line ends with a line break like every other.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    if (lines.empty())
        return {{}, "Die Datei ist leer."};

    // The header tells the convention: ";" between fields goes with the decimal comma.
    const char separator = lines[0].find(';') != std::string_view::npos ? ';' : ',';
    const std::vector<std::string_view> header = SplitFields(lines[0], separator);
    const Columns columns{
        ColumnOf(header, PositionHeader), ColumnOf(header, AngleHeader),
        ColumnOf(header, DistanceHeader), ColumnOf(header, FrequencyHeader),
        ColumnOf(header, VelocityHeader), ColumnOf(header, StudentVelocityHeader)};
    if (!columns.Position || !columns.Angle || !columns.Distance || !columns.Frequency)
        return Refused(firstLine,
                       "Das ist keine Kopfzeile eines Messprotokolls (es fehlen die Spalten "
                       "Position, Blickwinkel, Abstand und Frequenz).");

    LogImport result;
    std::array<std::size_t, LastPosition + 1> lineOf{};
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::size_t lineNumber = firstLine + index;
        const std::vector<std::string_view> fields = SplitFields(lines[index], separator);
        if (fields.size() != header.size())
            return Refused(lineNumber, "Die Zeile hat " + std::to_string(fields.size()) +
                                           " statt " + std::to_string(header.size()) + " Felder.");
        const std::optional<int> position = ParsePosition(fields[*columns.Position]);
        if (!position)
            return Refused(lineNumber, "„" + std::string(fields[*columns.Position]) +
                                           "“ ist keine Position von 1 bis 57.");
        const auto slot = static_cast<std::size_t>(*position);
        if (lineOf.at(slot) != 0)
            return Refused(lineNumber, "Die Position " + std::to_string(*position) +
                                           " steht schon in Zeile " +
                                           std::to_string(lineOf.at(slot)) + ".");
        lineOf.at(slot) = lineNumber;

        LogRow row{*position, ComputeObservedQuantities(*position), true, std::nullopt};
        const ObservedTexts expected = FormatObservedQuantities(row.Quantities, ".");
        struct Expected {
            std::optional<std::size_t> Column;
            const std::string* Value;
            const char* Name;
        };
        for (const Expected& e :
             {Expected{columns.Angle, &expected.Angle, "Blickwinkel"},
              Expected{columns.Distance, &expected.Distance, "Abstand"},
              Expected{columns.Frequency, &expected.Frequency, "Frequenz"},
              Expected{columns.Velocity, &expected.Velocity, "Rotationsgeschwindigkeit"}})
            if (e.Column && WithPoint(fields[*e.Column]) != *e.Value)
                return Refused(lineNumber, std::string("Der Wert „") +
                                               std::string(fields[*e.Column]) + "“ (" + e.Name +
                                               ") passt nicht zur Position " +
                                               std::to_string(*position) + ".");
        if (columns.StudentVelocity && !fields[*columns.StudentVelocity].empty()) {
            const std::optional<double> own =
                ParseNumber(WithPoint(fields[*columns.StudentVelocity]));
            if (!own || std::abs(*own) > StudentVelocityLimitKms)
                return Refused(lineNumber, "„" + std::string(fields[*columns.StudentVelocity]) +
                                               "“ ist keine Geschwindigkeit von -500 bis 500 "
                                               "km/s.");
            row.StudentVelocityKms = *own;
        }
        result.Rows.push_back(row);
    }
    return result;
}

} // namespace model
