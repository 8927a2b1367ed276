// The words of the info page, in one place: the picture generator sets them on the page, and the
// program hands them to screen readers as the text of that page. UTF-8 throughout.
#pragma once

#include <string>
#include <vector>

namespace info_text {

// How a piece of text is set. A variable is printed in italics, a subscript smaller and lowered
// after the run before it.
enum class RunStyle { Text, Variable, Subscript };

struct Run {
    std::string text;
    RunStyle style = RunStyle::Text;
};

// Paragraphs are running text. A formula is a line of its own. A figure stands where the page
// shows its sketch; its runs describe the sketch for readers who cannot see it.
enum class BlockKind { Paragraph, Formula, Figure };

struct Block {
    BlockKind kind;
    std::vector<Run> runs;
};

// The labels inside the sketch of the inclined disc.
struct DiagramLabels {
    std::string lineOfSight;
    std::string rotationAxis;
    std::string angle;
};

std::string Heading();
// The body in reading order. Paragraph text carries soft hyphens (U+00AD) where a word may be
// broken at the end of a line; no-break spaces keep numbers with their units.
const std::vector<Block>& Body();
const DiagramLabels& Diagram();

// The runs as one line of plain text: soft hyphens dropped, a subscript of digits written with
// subscript digits ("f₀") and any other after an underscore ("v_real").
std::string PlainText(const std::vector<Run>& runs);

// The whole page for screen readers: the heading, then every block, separated by blank lines.
std::string PageText();

} // namespace info_text
