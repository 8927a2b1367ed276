// Our images hold premultiplied alpha; a browser's canvas takes straight alpha. The two spell a
// pixel alike only when it is fully opaque or fully transparent, which is all the form's own
// drawing makes. Whatever else a drawing leaves (a smooth painter's edges over a transparent
// ground) goes through these conversions on its way to or from a canvas.
#pragma once

#include "ui/form/drawing/PixelImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vcl {

// True when every pixel of the area (clipped to the image) is fully opaque or fully transparent,
// so that its bytes mean the same premultiplied and straight.
[[nodiscard]] bool SameInStraightAlpha(const PixelImage& image, const PixelRect& area);

// The area's rows (clipped to the image), one after another, with straight alpha.
void CopyAsStraightAlpha(const PixelImage& image, const PixelRect& area,
                         std::vector<std::uint8_t>& out);

// RGBA bytes with straight alpha into premultiplied ones; `from` and `to` hold `bytes` bytes.
void Premultiply(const std::uint8_t* from, std::uint8_t* to, std::size_t bytes);

} // namespace vcl
