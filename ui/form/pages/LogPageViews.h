// Everything the log's page shows and writes, computed from the log and the page's mode in one
// place each, so the table, the exports, the chart and the store never disagree about what is
// hidden.
#pragma once

#include "model/log_export.h"
#include "model/measurement_log.h"
#include "ui/form/FormState.h"
#include "ui/form/drawing/RotationChart.h"

#include <string>

namespace pages {

// The table on screen, the clipboard, the CSV file and the printed worksheet: no velocity that
// is hidden, the students' column while they have one, and the mass from their values in their
// mode.
[[nodiscard]] model::ExportOptions ExportOptionsFor(const LogMode& mode,
                                                    const model::MeasurementLog& log,
                                                    const std::string& decimalSeparator);

// The store outlives the program and a "Prüfen": it never holds a velocity the students are
// computing, and always their own column.
[[nodiscard]] model::ExportOptions StoreOptionsFor(const LogMode& mode);

// The chart: the points that may be shown, the students' own, and the Kepler line from the
// v(r0) the mode allows.
[[nodiscard]] chart::ChartContent ChartContentFor(const LogMode& mode,
                                                  const model::MeasurementLog& log,
                                                  const std::string& decimalSeparator);

} // namespace pages
