#include "ui/web/WebPngEncoder.h"

#include "ui/form/exports/PngResolution.h"
#include "ui/web/CanvasPixels.h"

namespace web {

using emscripten::val;

namespace {

// A JavaScript string of byte values 0..255 reaches us as UTF-8, where the values from 128 take
// two bytes; each character stands for one byte.
std::string bytesOfBinaryString(const std::string& utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80U || i + 1 == utf8.size()) {
            bytes.push_back(static_cast<char>(lead));
            continue;
        }
        const auto next = static_cast<unsigned char>(utf8[++i]);
        bytes.push_back(static_cast<char>(((lead & 0x03U) << 6U) | (next & 0x3FU)));
    }
    return bytes;
}

} // namespace

WebPngEncoder::WebPngEncoder()
    : canvas_(val::global("document").call<val>("createElement", std::string("canvas"))) {}

std::string WebPngEncoder::EncodePng(const vcl::PixelImage& image, double dotsPerInch) {
    PutPixels(canvas_, image, scratch_);
    const auto url = canvas_.call<std::string>("toDataURL", std::string("image/png"));
    const std::size_t comma = url.find(',');
    if (comma == std::string::npos)
        return {};
    // The canvas writes no resolution; a document would place the picture at 96 dpi.
    return png::WithPixelsPerMetre(
        bytesOfBinaryString(val::global("atob")(url.substr(comma + 1)).as<std::string>()),
        png::PixelsPerMetreAt(dotsPerInch));
}

} // namespace web
