// The store's text under libFuzzer: whatever it accepts is written again and read back with the
// same rows, own values and exported marks, and writes the same text again.
#include "fuzz_check.h"

#include "model/log_import.h"
#include "model/log_store_text.h"
#include "model/measurement_log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::Require;
    // libFuzzer hands out bytes; the readers take text.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const model::LogImport read = model::ReadStoreText(text);
    if (!read.Ok()) {
        Require(read.Rows.empty(), "a refused store gives no rows");
        Require(read.Problem.rfind("Zeile ", 0) == 0 || read.Problem == "Die Datei ist leer." ||
                    read.Problem.rfind("Die Datei ist in UTF-16", 0) == 0,
                "a refusal names the line");
        return 0;
    }
    model::MeasurementLog log;
    log.Restore(read.Rows);
    for (const model::ExportOptions& options : {model::ExportOptions{".", true, true, false},
                                                model::ExportOptions{",", false, true, true}}) {
        const std::string first = model::StoreText(log, options);
        const model::LogImport again = model::ReadStoreText(first);
        Require(again.Ok(), "the program reads its own store");
        model::MeasurementLog back;
        back.Restore(again.Rows);
        Require(back.Size() == log.Size(), "every row comes back");
        for (std::size_t i = 0; i < log.Size(); ++i) {
            Require(back.Rows()[i].Position == log.Rows()[i].Position &&
                        back.Rows()[i].Exported == log.Rows()[i].Exported &&
                        back.Rows()[i].StudentVelocityKms == log.Rows()[i].StudentVelocityKms,
                    "rows, own values and exported marks come back");
        }
        Require(model::StoreText(back, options) == first, "store, read, store is identical");
    }
    return 0;
}
