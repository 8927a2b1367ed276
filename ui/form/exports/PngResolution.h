// A PNG file's resolution, which a word processor reads to size a picture: a pHYs chunk. A
// browser's canvas writes PNG files without one, so the browser edition adds it here.
#pragma once

#include <cstdint>
#include <string>

namespace png {

// The PNG with one pHYs chunk of `pixelsPerMetre` in both directions, in place of any it had.
// Bytes that are not a PNG file come back as they are.
[[nodiscard]] std::string WithPixelsPerMetre(const std::string& png, std::uint32_t pixelsPerMetre);

// Pixels per metre at a resolution in dots per inch, rounded as PNG files store it.
[[nodiscard]] std::uint32_t PixelsPerMetreAt(double dotsPerInch);

} // namespace png
