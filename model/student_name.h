// The student's name on a log. It is outside text that goes into files, the store, printed
// sheets and file names, so it is kept to what a name needs: visible characters, single spaces,
// at most LongestStudentName characters, and no start that a spreadsheet would run as a formula.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace model {

inline constexpr std::size_t LongestStudentName = 40;

// What is kept of a typed name: invalid bytes, invisible characters and hidden format characters
// (U+200B, U+00AD, U+FEFF, the bidi controls; not U+200C and U+200D) dropped, runs of spaces (and
// tabs or line and paragraph breaks) made one space, spaces at the ends and a leading =, +, - or @
// removed, cut to LongestStudentName characters.
[[nodiscard]] std::string StudentNameFromTyped(std::string_view typed);

// Whether a name read from a file is one that typing could have left.
[[nodiscard]] bool IsStudentName(std::string_view name);

// The name as part of a file name on any system: ASCII letters and digits, umlauts and ß spelt
// out, other accented Latin letters without their accent, everything else one "-" between
// words; empty for a name with nothing of that.
[[nodiscard]] std::string StudentNameInFileName(std::string_view name);

// A file's name as the save dialogs offer it: "messprotokoll-Joerg-Weiss.csv", or without the
// name where there is none.
[[nodiscard]] std::string SuggestedFileName(std::string_view stem, std::string_view studentName,
                                            std::string_view extension);

} // namespace model
