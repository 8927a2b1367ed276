// Outside text (a file's field or name, the store's text, what a student typed) inside the
// program's messages. Every message is shown as plain text; on top of that, a quoted field is cut
// short, so that a field of a megabyte cannot swamp a dialog, and characters that would reverse
// or hide the rest of the message are shown as visible escapes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

// The most characters a quoted field shows, the "…" that marks a cut included.
inline constexpr std::size_t LongestQuotedField = 40;
// The most characters a whole message shows, as a last guard where a field's own quotation marks
// hide where it ends.
inline constexpr std::size_t LongestMessage = 2000;

// The field between „ and “, cut to LongestQuotedField characters, its invisible controls shown
// as "[U+202E]" and the like, and bytes that are no UTF-8 shown as "�".
[[nodiscard]] std::string QuotedField(std::string_view field);

// The message as it may be shown: every quotation in it („…“, as the importer and the number
// rules quote a field) treated as QuotedField treats a field, invisible controls outside them
// made visible too, and the whole cut to LongestMessage characters.
[[nodiscard]] std::string ShownMessage(std::string_view message);

} // namespace vcl
