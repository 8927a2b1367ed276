#include "ui/form/exports/PngResolution.h"

#include <cmath>
#include <string_view>

namespace png {

namespace {

constexpr std::string_view Signature = "\x89PNG\r\n\x1a\n";
// Length, type and CRC around a chunk's data.
constexpr std::size_t ChunkOverhead = 12;

std::uint32_t readBigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8U) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void appendBigEndian(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((value >> static_cast<unsigned>(shift)) & 0xFFU));
}

// The CRC-32 of PNG chunks (ISO 3309, reflected polynomial 0xEDB88320), over type and data.
// Written here because the browser build has no zlib; the tests check it against zlib's.
std::uint32_t chunkCrc(std::string_view typeAndData) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char c : typeAndData) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1U) != 0 ? (crc >> 1U) ^ 0xEDB88320U : crc >> 1U;
    }
    return crc ^ 0xFFFFFFFFU;
}

std::string physChunk(std::uint32_t pixelsPerMetre) {
    std::string typeAndData = "pHYs";
    appendBigEndian(typeAndData, pixelsPerMetre);
    appendBigEndian(typeAndData, pixelsPerMetre);
    // Unit: the metre.
    typeAndData.push_back(1);
    std::string chunk;
    appendBigEndian(chunk, static_cast<std::uint32_t>(typeAndData.size() - 4));
    chunk += typeAndData;
    appendBigEndian(chunk, chunkCrc(typeAndData));
    return chunk;
}

} // namespace

std::uint32_t PixelsPerMetreAt(double dotsPerInch) {
    constexpr double MetresPerInch = 0.0254;
    return static_cast<std::uint32_t>(std::lround(dotsPerInch / MetresPerInch));
}

std::string WithPixelsPerMetre(const std::string& png, std::uint32_t pixelsPerMetre) {
    if (png.size() < Signature.size() ||
        std::string_view(png).substr(0, Signature.size()) != Signature)
        return png;
    std::string out(Signature);
    bool placed = false;
    std::size_t at = Signature.size();
    while (at + ChunkOverhead <= png.size()) {
        const std::uint32_t length = readBigEndian(png, at);
        if (length > png.size() - at - ChunkOverhead)
            return png;
        const std::string_view type(png.data() + at + 4, 4);
        const std::size_t next = at + ChunkOverhead + length;
        // The resolution belongs before the image data; the header chunk always comes first.
        if (!placed && type != "IHDR") {
            out += physChunk(pixelsPerMetre);
            placed = true;
        }
        if (type != "pHYs")
            out.append(png, at, next - at);
        at = next;
    }
    if (!placed || at != png.size())
        return png;
    return out;
}

} // namespace png
