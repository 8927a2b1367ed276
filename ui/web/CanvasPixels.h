// Moving an image's pixels onto a 2D canvas and back. Our images hold premultiplied alpha, the
// page's canvases straight alpha; the conversion (StraightAlpha.h) happens in a scratch buffer.
#pragma once

#include "ui/form/drawing/PixelImage.h"

#include <emscripten/val.h>

#include <cstdint>
#include <vector>

namespace web {

// An ImageData over an image's bytes in the module's memory, without a copy. Use it at once:
// growing the memory detaches it.
emscripten::val ImageDataOver(const std::uint8_t* bytes, int width, int height);

// Makes the canvas the image's size and copies the pixels onto it, unscaled.
void PutPixels(emscripten::val canvas, const vcl::PixelImage& image,
               std::vector<std::uint8_t>& scratch);
// Copies the canvas's pixels into the image, which has the canvas's size.
void TakePixels(const emscripten::val& canvas, vcl::PixelImage& image,
                std::vector<std::uint8_t>& scratch);

// Puts the area of the image changed since the last call on the canvas, which has the image's
// size, and forgets it.
void PutChanged(const emscripten::val& context, vcl::PixelImage& image,
                std::vector<std::uint8_t>& scratch);

} // namespace web
