// Text that the program sets itself and each edition shows as rich text: headings, paragraphs
// and formula lines made of runs, some of them italic, lowered or raised. The editions build
// their widgets or page elements from this, never from markup, so no input can become markup.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rich {

// A variable is set in italics; a subscript or a superscript smaller, below or above the line.
enum class RunStyle { Text, Variable, Subscript, Superscript };

struct Run {
    std::string text;
    RunStyle style = RunStyle::Text;
};

// The title heads the page and each section heading a part of it; a formula is a line of its
// own, set apart from the running text.
enum class BlockKind { Title, Section, Paragraph, Formula };

struct Block {
    BlockKind kind;
    std::vector<Run> runs;
};

using Document = std::vector<Block>;

// No-break space, for a number and its unit.
inline constexpr const char* NoBreakSpace = "\u00a0";

// A run of each style.
[[nodiscard]] inline Run Text(std::string words) {
    return {std::move(words), RunStyle::Text};
}
[[nodiscard]] inline Run Variable(std::string name) {
    return {std::move(name), RunStyle::Variable};
}
[[nodiscard]] inline Run Sub(std::string index) {
    return {std::move(index), RunStyle::Subscript};
}
[[nodiscard]] inline Run Sup(std::string exponent) {
    return {std::move(exponent), RunStyle::Superscript};
}

// A block's characters in reading order, as a text widget gives them back: subscripts and
// superscripts stand on the line.
[[nodiscard]] std::string PlainText(const Block& block);
// Every block's plain text, one line each.
[[nodiscard]] std::string PlainText(const Document& document);

} // namespace rich
