// What can go wrong with a file or the store, sorted so that each gets one German sentence in
// both editions; the system's own words, often English, go at most into a details line below.
#pragma once

#include <cstddef>
#include <string>

namespace vcl {

// The largest file the program reads, "Öffnen…" and the store alike: a log of 57 rows is a few
// kilobytes, and anything far larger is no log of ours.
inline constexpr std::size_t LargestReadFile = std::size_t{1} << 20;

// Cancelled: the user cancelled a save dialog that the writer itself shows (a browser's save
// picker); nothing is told then. WrittenWrong: the write and the rename were reported done, yet
// the file read back differs. StorageFull, StorageRefused: the
// browser's storage for the page, which is no disk.
enum class TFileProblem {
    None,
    NotFound,
    IsFolder,
    NotRegularFile,
    TooLarge,
    NoPermission,
    NotWritable,
    DiskFull,
    StorageFull,
    StorageRefused,
    WrittenWrong,
    Other,
    Cancelled
};

// Sorts a system error number. `inFolder`: the error came from making a file in a folder (a
// missing or protected folder is then one that cannot be written to).
[[nodiscard]] TFileProblem FileProblemOfErrno(int error, bool inFolder);

// The program's sentence for the problem, ending with a full stop; empty for None and Cancelled.
[[nodiscard]] std::string FileProblemSentence(TFileProblem problem);

// "\n\nMeldung des System: …" for a problem that has no sentence of its own, where the system
// said something; otherwise empty.
[[nodiscard]] std::string SystemDetailLine(TFileProblem problem, const std::string& detail);

} // namespace vcl
