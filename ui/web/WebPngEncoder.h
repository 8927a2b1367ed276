// PNG files encoded by the browser, from a scratch canvas.
#pragma once

#include "ui/form/exports/ExportServices.h"

#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <vector>

namespace web {

class WebPngEncoder : public vcl::TPngEncoder {
public:
    WebPngEncoder();

    [[nodiscard]] std::string EncodePng(const vcl::PixelImage& image, double dotsPerInch) override;

private:
    emscripten::val canvas_;
    std::vector<std::uint8_t> scratch_;
};

} // namespace web
