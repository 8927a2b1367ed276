#include "ui/web/CanvasPixels.h"

#include "ui/form/drawing/StraightAlpha.h"

#include <string>

namespace web {

using emscripten::val;

namespace {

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
    vcl::CopyAsStraightAlpha(image, {0, 0, image.Width(), image.Height()}, scratch);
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
    vcl::Premultiply(scratch.data(), image.Bytes(), size);
}

void PutChanged(const val& context, vcl::PixelImage& image, std::vector<std::uint8_t>& scratch) {
    const vcl::PixelRect changed = image.TakeChanged();
    if (changed.Empty())
        return;
    // The canvas takes straight alpha. Where every pixel is opaque or transparent, as all the
    // form's own drawing is, the bytes go as they are; anything else goes through a copy.
    if (!vcl::SameInStraightAlpha(image, changed)) {
        vcl::CopyAsStraightAlpha(image, changed, scratch);
        context.call<void>("putImageData",
                           ImageDataOver(scratch.data(), changed.right - changed.left,
                                         changed.bottom - changed.top),
                           changed.left, changed.top);
        return;
    }
    // Made afresh each time: growing the memory would detach an older one.
    const val data = ImageDataOver(image.Bytes(), image.Width(), image.Height());
    context.call<void>("putImageData", data, 0, 0, changed.left, changed.top,
                       changed.right - changed.left, changed.bottom - changed.top);
}

} // namespace web
