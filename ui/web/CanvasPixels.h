// Moving an image's pixels onto a 2D canvas and back. Our images hold premultiplied alpha, the
// page's canvases straight alpha; the conversion happens here, in a scratch buffer.
#pragma once

#include "ui/form/PixelImage.h"

#include <emscripten/val.h>

#include <cstdint>
#include <vector>

namespace web {

// Makes the canvas the image's size and copies the pixels onto it, unscaled.
void PutPixels(emscripten::val canvas, const vcl::PixelImage& image,
               std::vector<std::uint8_t>& scratch);
// Copies the canvas's pixels into the image, which has the canvas's size.
void TakePixels(const emscripten::val& canvas, vcl::PixelImage& image,
                std::vector<std::uint8_t>& scratch);

} // namespace web
