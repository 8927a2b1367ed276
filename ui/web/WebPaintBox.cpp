#include "ui/web/WebPaintBox.h"

#include "ui/form/drawing/StraightAlpha.h"
#include "ui/web/CanvasPixels.h"

#include <emscripten/val.h>

#include <cmath>
#include <string>

namespace web {

using emscripten::val;

WebPaintBox::WebPaintBox(val canvas)
    : WebControl(std::move(canvas)), designWidth_(element_["width"].as<int>()),
      designHeight_(element_["height"].as<int>()), logicalWidth_(designWidth_),
      logicalHeight_(designHeight_), context_(element_.call<val>("getContext", std::string("2d"))),
      canvas_(pixels_) {
    SetDeviceScale(1.0);
}

bool WebPaintBox::SetLogicalSize(int width, int height, double scale) {
    logicalWidth_ = width;
    logicalHeight_ = height;
    return SetDeviceScale(scale);
}

bool WebPaintBox::SetDeviceScale(double scale) {
    const int width = static_cast<int>(std::lround(logicalWidth_ * scale));
    const int height = static_cast<int>(std::lround(logicalHeight_ * scale));
    if (pixels_.Width() == width && pixels_.Height() == height && canvas_.Scale() == scale)
        return false;
    // Resizing the backing store clears it, as the pixels are cleared.
    element_.set("width", width);
    element_.set("height", height);
    pixels_.Reset(width, height);
    canvas_.SetScale(scale);
    return true;
}

void WebPaintBox::Flush() {
    const vcl::PixelRect changed = pixels_.TakeChanged();
    if (changed.Empty())
        return;
    // The canvas takes straight alpha. Where every pixel is opaque or transparent, as all the
    // form's own drawing is, the bytes go as they are; anything else goes through a copy.
    if (!vcl::SameInStraightAlpha(pixels_, changed)) {
        vcl::CopyAsStraightAlpha(pixels_, changed, straight_);
        context_.call<void>("putImageData",
                            ImageDataOver(straight_.data(), changed.right - changed.left,
                                          changed.bottom - changed.top),
                            changed.left, changed.top);
        return;
    }
    // Made afresh each time: growing the memory would detach an older one.
    const val image = ImageDataOver(pixels_.Bytes(), pixels_.Width(), pixels_.Height());
    context_.call<void>("putImageData", image, 0, 0, changed.left, changed.top,
                        changed.right - changed.left, changed.bottom - changed.top);
}

} // namespace web
