// The encodings a log file may come in besides UTF-8: a spreadsheet on Windows saves CSV in
// Windows-1252 ("ANSI") or, as "Unicode text", in UTF-16. The first is read; the second is told by
// name, so the student knows how to save the file again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace model {

// Whether the text is UTF-16, with a byte order mark or without (then every other byte of its
// first characters is zero).
[[nodiscard]] bool LooksLikeUtf16(std::string_view text);

// The text in UTF-8 where it is Windows-1252: it is not valid UTF-8 and holds no valid UTF-8
// sequence beyond ASCII either (a damaged UTF-8 file is not read as something else). Nothing
// where the text is UTF-8 already or is neither.
[[nodiscard]] std::optional<std::string> Utf8FromWindows1252(std::string_view text);

} // namespace model
