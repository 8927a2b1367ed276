// The rule between our premultiplied images and a canvas's straight alpha: opaque and
// transparent pixels go as they are, and anything in between is told apart and converted.
#include "ui/form/drawing/PixelImage.h"
#include "ui/form/drawing/StraightAlpha.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

namespace {

using vcl::PixelImage;
using vcl::PixelRect;
using Rgba = std::array<std::uint8_t, 4>;

// Stores the four bytes as given, with no premultiplying, so a caller passes colour that is
// already scaled by alpha. In an image 6 wide, the pixel (3, 2) starts at byte (2 * 6 + 3) * 4 =
// 60.
void setPixel(PixelImage& image, int x, int y, Rgba rgba) {
    std::uint8_t* p =
        image.Bytes() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width()) +
                         static_cast<std::size_t>(x)) *
                            4U;
    for (std::size_t i = 0; i < 4; ++i)
        p[i] = rgba.at(i);
}

// A 6 x 4 image with an opaque run on row 1; `halfAt` (x, y) gets a half-transparent red.
PixelImage drawing(int halfX, int halfY) {
    PixelImage image;
    image.Reset(6, 4);
    // Fills row 1 from column 0 up to 6. The other rows stay as Reset left them, and the cases
    // count on those being fully transparent.
    image.FillRun(1, 0, 6, vcl::TColor{10, 200, 30});
    if (halfX >= 0)
        setPixel(image, halfX, halfY, {64, 0, 0, 128});
    return image;
}

// One image and one area to ask about. The area's right and bottom are exclusive: {0, 0, 3, 4}
// ends before column 3, so a half-transparent pixel at (3, 2) lies outside it.
struct SameCase {
    const char* name;
    int halfX, halfY; // -1: none
    PixelRect area;
    bool same;
};

void PrintTo(const SameCase& c, std::ostream* os) {
    *os << c.name;
}

class SameInStraightAlpha : public testing::TestWithParam<SameCase> {};

TEST_P(SameInStraightAlpha, HoldsOnlyWhereEveryPixelIsOpaqueOrTransparent) {
    const SameCase& c = GetParam();
    EXPECT_EQ(vcl::SameInStraightAlpha(drawing(c.halfX, c.halfY), c.area), c.same);
}

// {4, 2, 40, 40} reaches past the 6 x 4 image and must still find the pixel in its last corner.
// {3, 2, 3, 2} starts on the half-transparent pixel but covers nothing, so it holds.
INSTANTIATE_TEST_SUITE_P(
    Areas, SameInStraightAlpha,
    testing::Values(SameCase{"opaque_and_transparent", -1, -1, {0, 0, 6, 4}, true},
                    SameCase{"half_transparent_inside", 3, 2, {0, 0, 6, 4}, false},
                    SameCase{"half_transparent_in_last_corner", 5, 3, {0, 0, 6, 4}, false},
                    SameCase{"half_transparent_outside_the_area", 3, 2, {0, 0, 3, 4}, true},
                    SameCase{"area_reaching_past_the_image", 5, 3, {4, 2, 40, 40}, false},
                    SameCase{"empty_area", 3, 2, {3, 2, 3, 2}, true}),
    [](const testing::TestParamInfo<SameCase>& info) { return std::string(info.param.name); });

TEST(CopyAsStraightAlpha, KeepsOpaqueAndTransparentPixelsAndDividesTheRestByAlpha) {
    PixelImage image = drawing(2, 2);
    setPixel(image, 3, 2, {0, 0, 0, 0});
    std::vector<std::uint8_t> out;
    // Rows 1 and 2, columns 1 to 3.
    vcl::CopyAsStraightAlpha(image, {1, 1, 4, 3}, out);
    // Six pixels of four bytes, row by row without gaps. The red comes to 127.5 and is rounded up
    // to 128.
    const std::vector<std::uint8_t> expected{10,  200, 30, 255, 10, 200,
                                             30,  255, 10, 200, 30, 255, // opaque row, unchanged
                                             0,   0,   0,  0,            // transparent
                                             128, 0,   0,  128,          // 64 / (128 / 255)
                                             0,   0,   0,  0};
    EXPECT_EQ(out, expected);
}

TEST(CopyAsStraightAlpha, ClipsTheAreaToTheImage) {
    const PixelImage image = drawing(-1, -1);
    // Starts with leftover bytes, because the call must replace what the vector holds and not
    // append to it.
    std::vector<std::uint8_t> out{1, 2, 3};
    vcl::CopyAsStraightAlpha(image, {5, 1, 9, 2}, out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{10, 200, 30, 255}));
    // This area begins right of the last column, 5, so nothing is left after clipping and the
    // earlier pixel must be gone too.
    vcl::CopyAsStraightAlpha(image, {7, 0, 9, 2}, out);
    EXPECT_TRUE(out.empty());
}

// What the canvas gives back goes in premultiplied, and out again unchanged where nothing was
// lost to rounding.
TEST(Premultiply, ScalesColourByAlphaAndRoundTripsThroughTheCanvasForm) {
    const std::vector<std::uint8_t> straight{10, 200, 30, 255, 128, 0, 2, 128, 77, 1, 2, 0};
    PixelImage image;
    image.Reset(3, 1);
    // The size counts bytes, not pixels: 12 for three pixels. Red 128 at alpha 128 becomes 64.25
    // and is stored as 64, and blue 2 becomes 1.
    vcl::Premultiply(straight.data(), image.Bytes(), straight.size());
    const std::vector<std::uint8_t> premultiplied(image.Bytes(), image.Bytes() + 12);
    EXPECT_EQ(premultiplied,
              (std::vector<std::uint8_t>{10, 200, 30, 255, 64, 0, 1, 128, 0, 0, 0, 0}));
    std::vector<std::uint8_t> back;
    vcl::CopyAsStraightAlpha(image, {0, 0, 3, 1}, back);
    // 64 and 1 come back as 128 and 2 after rounding. The last pixel's 77, 1, 2 cannot return,
    // since alpha 0 had already turned its colour to zero.
    EXPECT_EQ(back, (std::vector<std::uint8_t>{10, 200, 30, 255, 128, 0, 2, 128, 0, 0, 0, 0}));
}

} // namespace
