// A drawing's pixels at the screen's resolution, in the byte order a browser's ImageData uses
// (R, G, B, A, premultiplied). A canvas takes straight alpha, which spells opaque and transparent
// pixels alike; StraightAlpha.h converts the rest.
#pragma once

#include "ui/form/drawing/TColor.h"
#include "ui/form/drawing/ZeroedAllocator.h"

#include <cstdint>
#include <vector>

namespace vcl {

// A rectangle of pixels; empty when right <= left or bottom <= top. Right and bottom exclusive.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] bool Empty() const { return right <= left || bottom <= top; }
    // The smallest rectangle holding both.
    [[nodiscard]] PixelRect United(const PixelRect& other) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class PixelImage {
public:
    // Sets the size and makes every pixel transparent.
    void Reset(int width, int height);
    // Makes every pixel transparent again; remembers the area that held drawing as changed.
    void Clear();

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] const std::uint8_t* Bytes() const { return bytes_.data(); }
    [[nodiscard]] std::uint8_t* Bytes() { return bytes_.data(); }

    // A horizontal run of opaque pixels, x from left to right - 1, clipped to the image.
    void FillRun(int y, int left, int right, TColor colour);
    // Pixels outside the image read as transparent.
    [[nodiscard]] bool Opaque(int x, int y) const;
    [[nodiscard]] TColor ColourAt(int x, int y) const;

    // Counts an area that was painted straight into the bytes as drawing and as changed.
    void MarkPainted(const PixelRect& area);

    // The area changed since the last call, and forgets it.
    PixelRect TakeChanged();

private:
    void markChanged(const PixelRect& area);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>> bytes_;
    // What holds drawing now, so that clearing touches only that.
    PixelRect drawn_;
    PixelRect changed_;
};

} // namespace vcl
