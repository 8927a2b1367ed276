/*
 * Flattens rich text into its characters, dropping the styles; blocks are joined by line feeds,
 * with none after the last.
 */
#include "ui/form/pages/RichText.h"

namespace rich {

std::string PlainText(const Block& block) {
    std::string text;
    for (const Run& run : block.runs)
        text += run.text;
    return text;
}

std::string PlainText(const Document& document) {
    std::string text;
    for (const Block& block : document) {
        if (!text.empty())
            text += '\n';
        text += PlainText(block);
    }
    return text;
}

} // namespace rich
