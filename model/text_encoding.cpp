#include "model/text_encoding.h"

#include "model/utf8_text.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace model {

namespace {

// Windows-1252's characters at 0x80..0x9F; its five unassigned bytes stay the C1 controls they
// are in Latin-1, which every reader of names and numbers drops or refuses.
constexpr std::array<char32_t, 32> Windows1252High = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

bool LooksLikeUtf16(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        return true;
    // Without a mark: ASCII text has a zero in every other byte, which no CSV of this program has.
    const std::size_t probe = std::min<std::size_t>(text.size(), 64);
    if (probe < 4)
        return false;
    std::size_t zeros = 0;
    for (std::size_t i = 0; i < probe; ++i)
        zeros += text[i] == '\0' ? 1 : 0;
    return zeros * 3 >= probe;
}

std::optional<std::string> Utf8FromWindows1252(std::string_view text) {
    bool invalid = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = at;
        char32_t c = 0;
        if (!NextCodePoint(text, at, c))
            invalid = true;
        else if (at - start > 1)
            return std::nullopt; // a valid UTF-8 sequence: UTF-8, whole or damaged
    }
    if (!invalid)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (const char byte : text) {
        const auto b = static_cast<unsigned char>(byte);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? Windows1252High.at(b - 0x80U) : char32_t{b});
    }
    return out;
}

} // namespace model
