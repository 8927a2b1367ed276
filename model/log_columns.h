// The columns of an exported log, in their order, in one table: the clipboard, the CSV file and
// the store write them from here, and the importer finds them by these titles. A new column is
// one more entry; columns of later versions go after the earlier ones, so old files still read.
#pragma once

#include "model/log_export.h"
#include "model/measurement_log.h"

#include <span>
#include <string>
#include <string_view>

namespace model {

inline constexpr std::string_view AngleHeader = "Blickwinkel in Bogenminuten";
inline constexpr std::string_view DistanceHeader = "Abstand vom Zentrum in kpc";
inline constexpr std::string_view FrequencyHeader = "Frequenz in MHz";
// The record of "Prüfen", on the rows of positions that were checked.
inline constexpr std::string_view FirstValueHeader = "Erster geprüfter Wert in km/s";
inline constexpr std::string_view FirstCheckTimeHeader = "Erste Prüfung am";
inline constexpr std::string_view MassModelBeforeHeader = "Massenmodell vor erster Prüfung";
inline constexpr std::string_view FurtherAttemptsHeader = "Weitere Versuche";
inline constexpr std::string_view YesMark = "ja";
inline constexpr std::string_view NoMark = "nein";

struct LogColumn {
    std::string_view Title;
    // Whether the log written with these options has the column.
    bool (*Included)(const MeasurementLog& log, const ExportOptions& options);
    std::string (*Field)(const MeasurementLog& log, const LogRow& row,
                         const ExportOptions& options);
};

std::span<const LogColumn> LogColumns();

} // namespace model
