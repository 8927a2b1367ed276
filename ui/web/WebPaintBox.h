// A paint box over a <canvas> whose backing store holds device pixels. The form's canvas
// rasterises into the pixels with our own rules; putting them on the page is a plain copy of
// the changed area, so the browser never smooths or antialiases the drawing. A box that draws
// smoothly (a chart) puts its smooth drawing there from its painter's canvas.
#pragma once

#include "ui/form/Controls.h"
#include "ui/form/drawing/PixelImage.h"
#include "ui/form/drawing/TCanvas.h"
#include "ui/web/WebControl.h"
#include "ui/web/WebSmoothPainter.h"

#include <emscripten/val.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace web {

class WebPaintBox : public WebControl<vcl::TPaintBox> {
public:
    explicit WebPaintBox(emscripten::val canvas);

    vcl::TCanvas& Canvas() override { return canvas_; }
    // Wipes the previous drawing; the picture beneath shows through where nothing is drawn.
    void Refresh() override { pixels_.Clear(); }
    // A drawing surface never takes the focus.
    void SetFocus() override {}

    // Gives the canvas a smooth painter whose drawing goes onto the page's canvas canvas to
    // canvas: a chart's step then copies no pixels in or out of the program, which took most of
    // its time.
    void DrawSmoothly();

    // Device pixels per logical pixel. A new scale starts blank; returns whether it was new.
    bool SetDeviceScale(double scale);
    [[nodiscard]] double DeviceScale() const { return canvas_.Scale(); }
    // A drawing that adapts to its room (the chart) gets another logical size, blank.
    bool SetLogicalSize(int width, int height, double scale);
    // Its size in the form description, in logical pixels.
    [[nodiscard]] int DesignWidth() const { return designWidth_; }
    [[nodiscard]] int DesignHeight() const { return designHeight_; }

    // Puts what changed since the last call on the page.
    void Flush();

private:
    int designWidth_;
    int designHeight_;
    int logicalWidth_;
    int logicalHeight_;
    emscripten::val context_;
    vcl::PixelImage pixels_;
    vcl::TCanvas canvas_;
    std::unique_ptr<WebSmoothPainter> smoothPainter_;
    // The changed area with straight alpha, when it cannot go as it is.
    std::vector<std::uint8_t> straight_;
};

} // namespace web
