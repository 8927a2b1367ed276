// What the log's table shows, as text: its column titles and each row's cells. The table on
// screen and a printed table are both made from it, so they never disagree.
#pragma once

#include "model/log_export.h"
#include "model/measurement_log.h"

#include <string>
#include <vector>

struct TLogTableText {
    std::vector<std::string> Titles;
    std::vector<std::vector<std::string>> Rows;
    // The column of the students' own velocity while they may enter it, else -1.
    int EditableColumn = -1;
};

// How the page shows the log at the moment.
struct TLogTableView {
    std::string DecimalSeparator = ".";
    // "v selbst berechnen" is on.
    bool SelfCompute = false;
    // "Prüfen" was pressed in that mode: the program's velocity shows beside the students'.
    bool Checking = false;
    // The export options of the same moment decide the velocity and the mass shown.
    model::ExportOptions Options;
};

// Words rather than a tick mark: the form's font, Liberation Sans, has no tick.
inline constexpr const char* WithinText = "richtig";
inline constexpr const char* OutsideText = "daneben";
inline constexpr const char* WrongSignText = "Vorzeichen falsch";

TLogTableText MakeLogTableText(const model::MeasurementLog& log, const TLogTableView& view);
