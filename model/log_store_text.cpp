/*
 * Saves the log as one marker line followed by its CSV text, and restores it from there. The
 * marker line carries what the CSV has no place for here: the positions of rows already exported.
 * Reading checks that line first, leaves the rows to ReadLogCsv, and then puts the exported flags
 * back by position.
 */
#include "model/log_store_text.h"

#include "model/rotation_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

namespace {

constexpr std::string_view ExportedMark = ";gespeichert:";

} // namespace

std::string StoreText(const MeasurementLog& log, const ExportOptions& options) {
    std::string text(StoreFirstLine);
    text += ExportedMark;
    bool first = true;
    for (const LogRow& row : log.Rows()) {
        if (!row.Exported)
            continue;
        if (!first)
            text += ' ';
        text += std::to_string(row.Position);
        first = false;
    }
    text += "\n";
    return text + CsvText(log, options);
}

LogImport ReadStoreText(std::string_view text) {
    const std::size_t end = text.find('\n');
    std::string_view first = text.substr(0, end);
    if (!first.empty() && first.back() == '\r')
        first.remove_suffix(1);
    const std::string prefix = std::string(StoreFirstLine) + std::string(ExportedMark);
    // Without a line break there is no CSV part, and end + 1 below would wrap round to 0.
    if (end == std::string_view::npos || first.substr(0, prefix.size()) != prefix)
        return {{}, "Zeile 1: Das ist keine Sicherung eines Messprotokolls."};
    // Indexed by position; entry 0 stays unused.
    std::vector<bool> exported(static_cast<std::size_t>(LastPosition) + 1, false);
    std::string_view list = first.substr(prefix.size());
    while (!list.empty()) {
        const std::size_t space = list.find(' ');
        const std::string_view number = list.substr(0, space);
        const std::optional<int> position = ReadPosition(number);
        if (!position)
            return {{}, "Zeile 1: „" + std::string(number) + "“ ist keine Position."};
        exported.at(static_cast<std::size_t>(*position)) = true;
        // "3 12" yields 3, then leaves "12", then nothing. Two spaces in a row yield an empty
        // number, which ReadPosition rejects.
        list = space == std::string_view::npos ? std::string_view() : list.substr(space + 1);
    }
    // The CSV starts on the second line of the store, hence the 2 for its messages.
    LogImport read = ReadLogCsv(text.substr(end + 1), 2, EmptyLog::Accepted);
    if (!read.Ok())
        return read;
    // ReadLogCsv marks every row exported, so each flag is set anew, to false as well.
    for (LogRow& row : read.Rows)
        row.Exported = exported.at(static_cast<std::size_t>(row.Position));
    return read;
}

} // namespace model
