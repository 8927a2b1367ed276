/*
 * Keeps RGBA bytes together with two bounding rectangles: one of what holds drawing, one of what
 * changed since it was last taken. Each way of painting widens both, clearing wipes only the first
 * and reports it as changed, and taking the changes empties the second. Code that writes through
 * Bytes() must call MarkPainted, or its pixels are neither cleared nor reported.
 */
#include "ui/form/drawing/PixelImage.h"

#include <algorithm>
#include <cstring>

namespace vcl {

PixelRect PixelRect::United(const PixelRect& other) const {
    // An empty rectangle must not take part in the min and max: {5,3,9,4} joined with a default
    // {0,0,0,0} would stretch to {0,0,9,4}.
    if (Empty())
        return other;
    if (other.Empty())
        return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

void PixelImage::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // A fresh block rather than zeroing the old one: its pages stay untouched until drawn on.
    bytes_ = decltype(bytes_)();
    bytes_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4U);
    drawn_ = {};
    // The whole image counts as changed, although nothing is drawn yet, because the old contents
    // are gone.
    changed_ = {0, 0, width_, height_};
}

void PixelImage::Clear() {
    if (drawn_.Empty())
        return;
    const auto rowBytes = static_cast<std::size_t>(drawn_.right - drawn_.left) * 4U;
    for (int y = drawn_.top; y < drawn_.bottom; ++y)
        std::memset(&bytes_[(static_cast<std::size_t>(y) * width_ + drawn_.left) * 4U], 0,
                    rowBytes);
    markChanged(drawn_);
    drawn_ = {};
}

void PixelImage::FillRun(int y, int left, int right, TColor colour) {
    if (y < 0 || y >= height_)
        return;
    // Clipped before the pointer is formed: in an image 10 wide, a run from -3 to 4 writes columns
    // 0 to 3.
    left = std::max(left, 0);
    right = std::min(right, width_);
    if (right <= left)
        return;
    std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + left) * 4U];
    for (int x = left; x < right; ++x, p += 4) {
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
        p[3] = 255;
    }
    const PixelRect run{left, y, right, y + 1};
    drawn_ = drawn_.United(run);
    markChanged(run);
}

bool PixelImage::Opaque(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    // Any alpha above zero counts, so a partly covered pixel is opaque here too.
    return bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4U + 3U] != 0;
}

TColor PixelImage::ColourAt(int x, int y) const {
    if (!Opaque(x, y))
        return {};
    const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4U];
    return {p[0], p[1], p[2]};
}

void PixelImage::MarkPainted(const PixelRect& area) {
    // Clear() writes over drawn_ without checking bounds, so only a clipped area may enter it.
    const PixelRect clipped{std::max(area.left, 0), std::max(area.top, 0),
                            std::min(area.right, width_), std::min(area.bottom, height_)};
    if (clipped.Empty())
        return;
    drawn_ = drawn_.United(clipped);
    markChanged(clipped);
}

PixelRect PixelImage::TakeChanged() {
    const PixelRect result = changed_;
    changed_ = {};
    return result;
}

void PixelImage::markChanged(const PixelRect& area) {
    changed_ = changed_.United(area);
}

} // namespace vcl
