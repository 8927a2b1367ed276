/*
 * Keeps a page canvas's backing store, the pixel image and the drawing scale in step: both sizing
 * calls end in SetDeviceScale, and Flush then carries the drawn pixels to the page.
 */
#include "ui/web/WebPaintBox.h"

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
    // The design size must be read before this, since scaling overwrites the element's width and
    // height.
    SetDeviceScale(1.0);
}

void WebPaintBox::DrawSmoothly() {
    smoothPainter_ = std::make_unique<WebSmoothPainter>(pixels_, context_);
    // The canvas gets a bare pointer; the box keeps ownership.
    canvas_.SetSmoothPainter(smoothPainter_.get());
}

bool WebPaintBox::SetLogicalSize(int width, int height, double scale) {
    logicalWidth_ = width;
    logicalHeight_ = height;
    return SetDeviceScale(scale);
}

bool WebPaintBox::SetDeviceScale(double scale) {
    const int width = static_cast<int>(std::lround(logicalWidth_ * scale));
    const int height = static_cast<int>(std::lround(logicalHeight_ * scale));
    // Different scales can round to one size: 150 at 1.25 and at 1.253 both give 188.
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
    // As a member, straight_ can keep its storage between flushes.
    PutChanged(context_, pixels_, straight_);
}

} // namespace web
