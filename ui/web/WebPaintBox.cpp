#include "ui/web/WebPaintBox.h"

#include "ui/web/CanvasPixels.h"

#include <emscripten/val.h>

#include <cmath>
#include <string>

namespace web {

using emscripten::val;

WebPaintBox::WebPaintBox(val canvas)
    : WebControl(std::move(canvas)), logicalWidth_(element_["width"].as<int>()),
      logicalHeight_(element_["height"].as<int>()),
      context_(element_.call<val>("getContext", std::string("2d"))), canvas_(pixels_) {
    SetDeviceScale(1.0);
}

void WebPaintBox::SetDeviceScale(double scale) {
    const int width = static_cast<int>(std::lround(logicalWidth_ * scale));
    const int height = static_cast<int>(std::lround(logicalHeight_ * scale));
    if (pixels_.Width() == width && pixels_.Height() == height && canvas_.Scale() == scale)
        return;
    // Resizing the backing store clears it, as the pixels are cleared.
    element_.set("width", width);
    element_.set("height", height);
    pixels_.Reset(width, height);
    canvas_.SetScale(scale);
}

void WebPaintBox::Flush() {
    const vcl::PixelRect changed = pixels_.TakeChanged();
    if (changed.Empty())
        return;
    // Made afresh each time: growing the memory would detach an older one.
    const val image = ImageDataOver(pixels_.Bytes(), pixels_.Width(), pixels_.Height());
    context_.call<void>("putImageData", image, 0, 0, changed.left, changed.top,
                        changed.right - changed.left, changed.bottom - changed.top);
}

} // namespace web
