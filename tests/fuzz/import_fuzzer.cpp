// The CSV importer under libFuzzer: whatever it accepts follows its rules and survives the
// program's own export unchanged (export, import, export gives the same text).
#include "fuzz_check.h"

#include "model/log_export.h"
#include "model/log_import.h"
#include "model/measurement_log.h"
#include "model/rotation_table.h"
#include "model/student_velocity.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using fuzz::Require;

// Each input is read as a CSV log, and the result goes through RequireRules whether it was
// accepted or refused. Refused input ends there; accepted rows are restored into a log that is
// written and read again under several export options. A broken property aborts inside Require, so
// reaching the end means that all checks held.
void RequireRules(const model::LogImport& read) {
    if (!read.Ok()) {
        Require(read.Rows.empty(), "a refused file gives no rows");
        // Only a refusal of the whole file (empty, or in an encoding the program does not read)
        // names no line.
        Require(read.Problem == "Die Datei ist leer." ||
                    read.Problem.rfind("Die Datei ist in UTF-16", 0) == 0 ||
                    read.Problem.rfind("Zeile ", 0) == 0,
                "a refusal names the line");
        return;
    }
    Require(!read.Rows.empty(), "an accepted file holds rows");
    std::array<bool, model::LastPosition + 1> seen{};
    for (const model::LogRow& row : read.Rows) {
        Require(row.Position >= model::FirstPosition && row.Position <= model::LastPosition,
                "positions 1..57");
        // The range check must come first: a negative position would turn into a huge index here,
        // and at() would throw instead of naming the property.
        const auto slot = static_cast<std::size_t>(row.Position);
        Require(!seen.at(slot), "each position once");
        seen.at(slot) = true;
        Require(row.Exported, "a row from a file is in a file");
        const model::ObservedQuantities exact =
            model::ComputeObservedQuantities(model::StartGalaxy(), row.Position);
        // Exact equality of doubles is intended: the readings have to be recomputed from the
        // position, since values parsed from rounded text could differ.
        Require(row.Quantities.LineFrequencyMHz == exact.LineFrequencyMHz &&
                    row.Quantities.VelocityKms == exact.VelocityKms,
                "the readings are the program's, never the file's");
        if (row.StudentVelocityKms) {
            const double own = *row.StudentVelocityKms;
            Require(std::isfinite(own) && std::fabs(own) <= model::StudentVelocityLimitKms,
                    "own values within -500..500");
            // Writing and reading must use the same separator. The exact comparison below holds
            // only if an accepted value has no more precision than its shown text.
            const model::StudentVelocityEntry typed =
                model::ReadStudentVelocity(model::StudentVelocityText(row, ","), ",");
            Require(typed.VelocityKms == own, "typing keeps what is shown of an own value");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // libFuzzer hands out bytes; the readers take text.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const model::LogImport read = model::ReadLogCsv(text);
    RequireRules(read);
    if (!read.Ok())
        return 0;
    model::MeasurementLog log;
    log.Restore(read.Rows);
    // Together the four sets use both separators and give each flag both values, though not every
    // combination.
    for (const model::ExportOptions& options :
         {model::ExportOptions{",", true, true, false},
          model::ExportOptions{".", false, true, true}, model::ExportOptions{".", true, true, true},
          model::ExportOptions{",", true, false, false}}) {
        const std::string first = model::CsvText(log, options);
        const model::LogImport again = model::ReadLogCsv(first);
        Require(again.Ok(), "the program reads its own file");
        model::MeasurementLog back;
        back.Restore(again.Rows);
        // The comparison is with the first export, not with the fuzzer's input, which may be
        // accepted in a form that CsvText would write differently.
        Require(model::CsvText(back, options) == first, "export, import, export is identical");
    }
    return 0;
}
