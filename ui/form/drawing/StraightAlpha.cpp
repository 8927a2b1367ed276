/*
 * Converts RGBA pixels between premultiplied and straight alpha. SameInStraightAlpha tells whether
 * an area needs converting at all, CopyAsStraightAlpha divides the colours by alpha into a tightly
 * packed buffer, and Premultiply multiplies them back. The two area functions clip first and then
 * walk row by row, while Premultiply sees only a flat run of bytes.
 */
#include "ui/form/drawing/StraightAlpha.h"

#include <algorithm>

namespace vcl {

namespace {

// An area outside the image comes out with equal or crossed edges, so callers test Empty() before
// a coordinate reaches offset(), whose casts would turn a negative one into a huge index.
PixelRect clipped(const PixelImage& image, const PixelRect& area) {
    return {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, image.Width()),
            std::min(area.bottom, image.Height())};
}

std::size_t offset(const PixelImage& image, int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width()) +
            static_cast<std::size_t>(x)) *
           4U;
}

} // namespace

bool SameInStraightAlpha(const PixelImage& image, const PixelRect& area) {
    const PixelRect inside = clipped(image, area);
    if (inside.Empty())
        return true;
    for (int y = inside.top; y < inside.bottom; ++y) {
        const std::uint8_t* p = image.Bytes() + offset(image, inside.left, y);
        const std::uint8_t* end = image.Bytes() + offset(image, inside.right, y);
        for (; p != end; p += 4)
            if (p[3] != 0 && p[3] != 255)
                return false;
    }
    return true;
}

void CopyAsStraightAlpha(const PixelImage& image, const PixelRect& area,
                         std::vector<std::uint8_t>& out) {
    const PixelRect inside = clipped(image, area);
    if (inside.Empty()) {
        out.clear();
        return;
    }
    out.resize(static_cast<std::size_t>(inside.right - inside.left) *
               static_cast<std::size_t>(inside.bottom - inside.top) * 4U);
    std::uint8_t* to = out.data();
    for (int y = inside.top; y < inside.bottom; ++y) {
        const std::uint8_t* p = image.Bytes() + offset(image, inside.left, y);
        const std::uint8_t* end = image.Bytes() + offset(image, inside.right, y);
        for (; p != end; p += 4, to += 4) {
            const unsigned alpha = p[3];
            // Adding alpha / 2 rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128
            // = 128. Alpha 0 must not reach the division, and min caps a colour larger than its
            // alpha.
            for (int c = 0; c < 3; ++c)
                to[c] = alpha == 0 ? 0
                                   : static_cast<std::uint8_t>(
                                         std::min(255U, (p[c] * 255U + alpha / 2) / alpha));
            to[3] = static_cast<std::uint8_t>(alpha);
        }
    }
}

void Premultiply(const std::uint8_t* from, std::uint8_t* to, std::size_t bytes) {
    // The bound skips an incomplete last pixel.
    for (std::size_t i = 0; i + 3 < bytes; i += 4) {
        const unsigned alpha = from[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            to[i + c] = static_cast<std::uint8_t>((from[i + c] * alpha + 127U) / 255U);
        to[i + 3] = static_cast<std::uint8_t>(alpha);
    }
}

} // namespace vcl
