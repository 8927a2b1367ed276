#include "ui/web/CanvasPixels.h"

#include <algorithm>
#include <string>

namespace web {

using emscripten::val;

namespace {

void unpremultiply(const std::uint8_t* from, std::uint8_t* to, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; i += 4) {
        const unsigned alpha = from[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            to[i + c] = alpha == 0 ? 0
                                   : static_cast<std::uint8_t>(
                                         std::min(255U, (from[i + c] * 255U + alpha / 2) / alpha));
        to[i + 3] = static_cast<std::uint8_t>(alpha);
    }
}

void premultiply(const std::uint8_t* from, std::uint8_t* to, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; i += 4) {
        const unsigned alpha = from[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            to[i + c] = static_cast<std::uint8_t>((from[i + c] * alpha + 127U) / 255U);
        to[i + 3] = static_cast<std::uint8_t>(alpha);
    }
}

std::size_t byteCount(const vcl::PixelImage& image) {
    return static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()) * 4;
}

} // namespace

val ImageDataOver(const std::uint8_t* bytes, int width, int height) {
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    const val view = val(emscripten::typed_memory_view(size, bytes));
    const val clamped =
        val::global("Uint8ClampedArray").new_(view["buffer"], view["byteOffset"], size);
    return val::global("ImageData").new_(clamped, width, height);
}

void PutPixels(val canvas, const vcl::PixelImage& image, std::vector<std::uint8_t>& scratch) {
    // Setting a size clears the canvas, also to the size it has.
    canvas.set("width", image.Width());
    canvas.set("height", image.Height());
    const std::size_t size = byteCount(image);
    if (size == 0)
        return;
    scratch.resize(size);
    unpremultiply(image.Bytes(), scratch.data(), size);
    canvas.call<val>("getContext", std::string("2d"))
        .call<void>("putImageData", ImageDataOver(scratch.data(), image.Width(), image.Height()), 0,
                    0);
}

void TakePixels(const val& canvas, vcl::PixelImage& image, std::vector<std::uint8_t>& scratch) {
    const std::size_t size = byteCount(image);
    if (size == 0)
        return;
    const val data = canvas.call<val>("getContext", std::string("2d"))
                         .call<val>("getImageData", 0, 0, image.Width(), image.Height())["data"];
    scratch.resize(size);
    val(emscripten::typed_memory_view(size, scratch.data())).call<void>("set", data);
    premultiply(scratch.data(), image.Bytes(), size);
}

} // namespace web
