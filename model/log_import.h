// Reads back a CSV file that this program wrote: either separator convention, with or without
// the byte order mark, with "\r\n" or "\n", and files of earlier versions without the mass or
// the students' column. Every value is checked against what the program computes for its
// position, so a file from elsewhere or a damaged one is refused rather than half read.
#pragma once

#include "model/measurement_log.h"
#include "model/student_velocity.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace model {

struct LogImport {
    // The rows in the file's order, each marked exported (it is in a file); empty on a problem.
    std::vector<LogRow> Rows;
    // What is wrong, in German, naming the line ("Zeile 7: ..."); empty when the file was read.
    std::string Problem;

    [[nodiscard]] bool Ok() const { return Problem.empty(); }
};

// `firstLine` is the number of the text's first line in the whole file, for the messages.
LogImport ReadLogCsv(std::string_view text, std::size_t firstLine = 1);

} // namespace model
