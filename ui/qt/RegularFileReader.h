// Reads a file the user chose, or the store, without letting it hold up the program: only a
// regular file is read, never a folder, a pipe or a device (a FIFO would block the opening, and
// /dev/zero reports a size of 0 and never ends), and never more than the size limit and one byte,
// whatever size the file reports.
#pragma once

#include "ui/form/services/FileProblem.h"

#include <cstdint>
#include <string>

struct RegularFileContent {
    std::string Bytes;
    vcl::TFileProblem Problem = vcl::TFileProblem::None;
    // The system's words for a problem it reported.
    std::string Detail;
    // When the file was last written, in milliseconds since 1970.
    std::int64_t ModifiedMs = 0;
};

[[nodiscard]] RegularFileContent ReadRegularFile(const std::string& path,
                                                 std::size_t limit = vcl::LargestReadFile);
