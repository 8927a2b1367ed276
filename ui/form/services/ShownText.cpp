#include "ui/form/services/ShownText.h"

#include "model/utf8_text.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr std::string_view OpeningQuote = "\u201E";
constexpr std::string_view ClosingQuote = "\u201C";
constexpr std::string_view Ellipsis = "\u2026";
constexpr std::string_view Replacement = "\uFFFD";

// One character as it is shown: its UTF-8 bytes, or an escape for one that must not act.
using Shown = std::string;

std::string Escape(char32_t c) {
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "[U+%04X]", static_cast<unsigned>(c));
    return buffer.data();
}

// Appends the shown characters of `text` to `out`, stopping once `limit` are there; says whether
// any were left over. Line breaks outside a field are the program's own and stay.
bool AppendShown(std::string_view text, std::size_t limit, bool keepLineBreaks,
                 std::vector<Shown>& out) {
    std::size_t at = 0;
    while (at < text.size()) {
        if (out.size() == limit)
            return true;
        const std::size_t start = at;
        char32_t c = 0;
        if (!model::NextCodePoint(text, at, c))
            out.emplace_back(Replacement);
        else if (model::IsInvisibleCharacter(c) && !(keepLineBreaks && c == '\n'))
            out.push_back(Escape(c));
        else
            out.emplace_back(text.substr(start, at - start));
    }
    return false;
}

std::string Joined(const std::vector<Shown>& characters) {
    std::string text;
    for (const Shown& c : characters)
        text += c;
    return text;
}

// The characters of a field, cut to `limit` with "…" standing for what is left out.
std::string CutField(std::string_view field, std::size_t limit) {
    std::vector<Shown> shown;
    if (AppendShown(field, limit, false, shown)) {
        shown.resize(limit - 1);
        shown.emplace_back(Ellipsis);
    }
    return Joined(shown);
}

} // namespace

namespace vcl {

std::string QuotedField(std::string_view field) {
    return std::string(OpeningQuote) + CutField(field, LongestQuotedField) +
           std::string(ClosingQuote);
}

std::string ShownMessage(std::string_view message) {
    // A field may hold quotation marks itself: a quotation runs from its „ to the last “ before
    // the next „, so a “ inside a field does not end it early.
    std::string text;
    std::size_t at = 0;
    while (at < message.size()) {
        const std::size_t open = message.find(OpeningQuote, at);
        if (open == std::string_view::npos) {
            text += message.substr(at);
            break;
        }
        text += message.substr(at, open - at);
        const std::size_t inside = open + OpeningQuote.size();
        const std::size_t nextOpen = message.find(OpeningQuote, inside);
        const std::size_t end = nextOpen == std::string_view::npos ? message.size() : nextOpen;
        const std::size_t last = message.substr(inside, end - inside).rfind(ClosingQuote);
        if (last == std::string_view::npos) {
            text += OpeningQuote;
            at = inside;
            continue;
        }
        text += QuotedField(message.substr(inside, last));
        at = inside + last + ClosingQuote.size();
    }
    std::vector<Shown> shown;
    if (AppendShown(text, LongestMessage, true, shown)) {
        shown.resize(LongestMessage - 1);
        shown.emplace_back(Ellipsis);
    }
    return Joined(shown);
}

} // namespace vcl
