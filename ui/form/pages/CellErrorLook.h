// How a refused value's message at its cell looks, in both editions: in the words that Qt's style
// sheets and the page's CSS both read.
#pragma once

#include <string_view>

namespace look {

// Black on pale yellow in a dark red frame: unlike any of the table's own colours, so the message
// is not taken for a cell.
inline constexpr std::string_view CellErrorStyle =
    "background: #fff4d6; color: #000000; border: 1px solid #b00000;";

} // namespace look
