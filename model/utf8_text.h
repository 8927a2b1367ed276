// Reading UTF-8 one character at a time, and the characters that act on text without showing
// themselves. Outside text (a file's field, a student's name) is checked with these, so every
// reader agrees on what a character is.
#pragma once

#include <cstddef>
#include <string_view>

namespace model {

// The next code point of `text` from `at`, moving `at` past it; false for a byte that begins no
// valid UTF-8 sequence (it is passed over alone). Overlong forms and surrogates are not valid.
bool NextCodePoint(std::string_view text, std::size_t& at, char32_t& codePoint);

// The control characters (a NUL, a line break) and the bidirectional controls, which reverse or
// hide the text around them.
[[nodiscard]] bool IsInvisibleCharacter(char32_t c);

} // namespace model
