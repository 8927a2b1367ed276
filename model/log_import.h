// Reads back a CSV file that this program wrote, also after a spreadsheet saved it again: either
// separator convention, with or without the byte order mark, in UTF-8 or Windows-1252 (a UTF-16
// file is refused by name), and files of earlier versions
// without the mass or the students' column. Every value is checked against what the program
// computes for its position, so a file from elsewhere or a damaged one is refused rather than half
// read.
#pragma once

#include "model/measurement_log.h"
#include "model/student_velocity.h"
#include "model/velocity_checks.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

struct LogImport {
    // The rows in the file's order, each marked exported (it is in a file); empty on a problem.
    std::vector<LogRow> Rows;
    // What is wrong, in German, naming the line ("Zeile 7: ..."); empty when the file was read.
    std::string Problem;
    // The log was recorded as a class's task; whoever reads it goes on with the task.
    bool Task = false;
    // The student's name, as every row gives it; empty without one.
    std::string StudentName;
    // The record of "Prüfen" at the rows' positions, each attempt judged again on reading;
    // ordered by position.
    std::vector<PositionChecks> Checks;

    [[nodiscard]] bool Ok() const { return Problem.empty(); }
};

// Whether a header without rows is a log: a file the user opens is not, the store of a log whose
// rows were all deleted is.
enum class EmptyLog { Refused, Accepted };

// `firstLine` is the number of the text's first line in the whole file, for the messages. Lines
// end in "\r\n" or "\n", or in "\r" alone throughout; the numbers follow ReadDecimal and are
// compared with the program's within the rounding they were written with; own values follow
// typing; the mass must follow from the velocity the row uses.
LogImport ReadLogCsv(std::string_view text, std::size_t firstLine = 1,
                     EmptyLog empty = EmptyLog::Refused);

// A position as the program writes it, 1..57 without sign or leading zero.
std::optional<int> ReadPosition(std::string_view field);

} // namespace model
