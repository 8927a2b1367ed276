// What the program keeps of the log between runs, so a crash or a kill loses no row: one line
// naming the store and the positions whose rows are in an exported file, then the log as CSV,
// read back with the same checks as a file the user opens.
#pragma once

#include "model/log_export.h"
#include "model/log_import.h"
#include "model/measurement_log.h"

#include <string>
#include <string_view>

namespace model {

inline constexpr std::string_view StoreFirstLine = "Rotationskurve-Sicherung";

std::string StoreText(const MeasurementLog& log, const ExportOptions& options);

// The rows with what was exported as it was; a problem names the line of the whole text.
LogImport ReadStoreText(std::string_view text);

} // namespace model
