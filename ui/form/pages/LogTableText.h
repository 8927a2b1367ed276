// What the log's table shows, as text: its column titles and each row's cells. The table on
// screen and a printed table are both made from it, so they never disagree.
#pragma once

#include "model/log_export.h"
#include "model/measurement_log.h"
#include "ui/form/FormState.h"

#include <array>
#include <string>
#include <vector>

struct TLogTableText {
    std::vector<std::string> Titles;
    std::vector<std::vector<std::string>> Rows;
    // The column of the students' own velocity while they may enter it, else -1.
    int EditableColumn = -1;
};

// Titles in two lines leave the width to the numbers; the font has no superscript zero and no
// sun symbol.
inline constexpr std::array<const char*, 4> ReadingTitles = {"Pos.", "Winkel\nin ′", "r in\nkpc",
                                                             "f in\nMHz"};
inline constexpr const char* VelocityTitle = "v in\nkm/s";
inline constexpr const char* StudentVelocityTitle = "v eigen\nin km/s";
inline constexpr const char* CheckTitle = "Prüfung";
inline constexpr const char* MassTitle = "M in 10 Mrd.\nSonnenmassen";

// The table as the page shows the log in this mode.
TLogTableText MakeLogTableText(const model::MeasurementLog& log, const pages::LogMode& mode,
                               const std::string& decimalSeparator);
