// The measurement log as text for a spreadsheet: tab-separated for the clipboard, CSV for a file.
// Numbers are the texts the program shows, with the user's decimal separator.
#pragma once

#include "model/measurement_log.h"

#include <string>
#include <string_view>

namespace model {

struct ExportOptions {
    // One UTF-8 character; an empty one stands for ".".
    std::string DecimalSeparator = ".";
    // Left out while the students compute the velocity themselves.
    bool WithVelocity = true;
    // The students' own velocities, as a column of their own (empty where a row has none).
    bool WithStudentVelocity = false;
    // The enclosed mass follows the students' velocities rather than the program's.
    bool MassFromStudents = false;
    // The log was recorded as a class's task: a column says so on every row, and whatever reads
    // it back goes on as the task.
    bool Task = false;
};

// What a hidden velocity shows, in the table and the files alike.
inline constexpr std::string_view HiddenVelocityText = "?";

// Column titles that a file read back is recognised by.
inline constexpr std::string_view PositionHeader = "Position";
inline constexpr std::string_view VelocityHeader = "Rotationsgeschwindigkeit in km/s";
inline constexpr std::string_view StudentVelocityHeader = "Eigene Geschwindigkeit in km/s";
inline constexpr std::string_view EnclosedMassHeader = "Eingeschlossene Masse in 10^10 M☉";
// The student's name, on every row, where the log has one.
inline constexpr std::string_view NameHeader = "Name";
inline constexpr std::string_view TaskHeader = "Aufgabe";
inline constexpr std::string_view TaskMark = "ja";
inline constexpr std::string_view VerdictHeader = "Prüfung";

// The texts of the exported columns for one row: the enclosed mass from the velocity the
// options allow (empty where there is none), the students' velocity as they entered it (in the
// plain form that typing reads back).
std::string EnclosedMassText(const LogRow& row, const ExportOptions& options);
std::string StudentVelocityText(const LogRow& row, std::string_view decimalSeparator);
// The program's velocity, or the hidden text where the options hide it.
std::string VelocityText(const LogRow& row, const ExportOptions& options);
// The record of "Prüfen" at the row's position in words, as CheckSummaryText has it; empty where
// the position was never checked.
std::string CheckText(const MeasurementLog& log, const LogRow& row);

// The first attempts of "Prüfen" in words: "7 von 10 richtig".
std::string ScoreText(const MeasurementLog& log);

// Tab-separated, a header row first, one line per row ended by "\n".
std::string ClipboardText(const MeasurementLog& log, const ExportOptions& options);

// UTF-8 with a byte order mark (so spreadsheet programs on Windows read it as UTF-8), a header
// row first, lines ended by "\r\n". Fields are separated by ";" where the decimal separator is
// "," and by "," otherwise, as spreadsheets of those locales expect.
std::string CsvText(const MeasurementLog& log, const ExportOptions& options);

char CsvFieldSeparator(std::string_view decimalSeparator);

inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace model
