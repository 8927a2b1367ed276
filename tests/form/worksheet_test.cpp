// The printed worksheet's document: its texts escaped, the table with its header in <thead>, the
// chart's shape kept. And the PNG resolution chunk that the browser's encoder adds.
#include "ui/form/exports/PngResolution.h"
#include "ui/form/exports/Worksheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The tests build small inputs in memory and look for exact fragments in what comes back. The
// document tests hand MakeWorksheet a table, a chart of a given size and, in one case, a section,
// then read Title, Html and Pictures. The PNG tests join Signature and chunk() pieces into a file,
// pass it through WithPixelsPerMetre and list the result with chunkTypes().
struct EscapeCase {
    const char* text;
    const char* escaped;
};

class HtmlEscaping : public testing::TestWithParam<EscapeCase> {};

// Text that already looks escaped is escaped once more, so the & of "&amp;" becomes "&amp;amp;",
// while the & of a newly written "&lt;" must stay as it is.
TEST_P(HtmlEscaping, SpellsEveryMeaningfulCharacterAsAReference) {
    EXPECT_EQ(EscapedHtml(GetParam().text), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(Texts, HtmlEscaping,
                         testing::Values(EscapeCase{"155", "155"},
                                         EscapeCase{"Winkel in ′", "Winkel in ′"},
                                         EscapeCase{"<b>&amp;</b>", "&lt;b&gt;&amp;amp;&lt;/b&gt;"},
                                         EscapeCase{R"(a"b'c)", "a&quot;b&#39;c"},
                                         EscapeCase{"", ""}));

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

vcl::PixelImage chartOf(int width, int height) {
    vcl::PixelImage image;
    image.Reset(width, height);
    return image;
}

TEST(WorksheetDocument, HoldsTitleNameLineTableAndChart) {
    const WorksheetTable table{{"Pos.", "v in\n<km/s>"},
                               {{"18", "155"}, {"30", "?"}, {"29", "a&b"}}};
    const Worksheet sheet = MakeWorksheet(table, chartOf(2148, 1920));
    EXPECT_EQ(sheet.Title, "Rotationskurve von NGC3198 – Messprotokoll");
    EXPECT_NE(sheet.Html.find(sheet.Title), std::string::npos);
    EXPECT_NE(sheet.Html.find("Name: ___"), std::string::npos);
    EXPECT_NE(sheet.Html.find("Datum: ___"), std::string::npos);

    const std::size_t head = sheet.Html.find("<thead>");
    const std::size_t body = sheet.Html.find("<tbody>");
    ASSERT_NE(head, std::string::npos) << "a header the page breaks repeat";
    ASSERT_NE(body, std::string::npos);
    // A missing fragment gives npos, the largest size_t, so this one comparison checks both
    // presence and position.
    EXPECT_LT(sheet.Html.find(">v in<br>&lt;km/s&gt;</th>"), body) << "its two lines kept";
    // One header row and three data rows make 4, and the full pattern demands rows without
    // attributes. The cell pattern below omits the closing bracket and so allows them: 3 rows of 2
    // cells give 6.
    EXPECT_EQ(count(sheet.Html, "<tr>"), 1 + table.Rows.size());
    EXPECT_EQ(count(sheet.Html, "<td"), 6U);
    EXPECT_NE(sheet.Html.find(">?</td>"), std::string::npos);
    EXPECT_NE(sheet.Html.find(">a&amp;b</td>"), std::string::npos);
    EXPECT_NE(sheet.Html.find("font-size: 10pt"), std::string::npos);

    // 605 CSS pixels are 16 cm; the height keeps the chart's shape.
    EXPECT_NE(sheet.Html.find(R"(<img src="rotationskurve.png" width="605" height="541")"),
              std::string::npos)
        << sheet.Html;
    // Asserted because the next lines index Pictures. The image keeps its full pixels; only the
    // size in the markup shrinks, 605 * 1920 / 2148 = 540.8 giving 541.
    ASSERT_EQ(sheet.Pictures.size(), 1U);
    EXPECT_EQ(sheet.Pictures[0].Image.Width(), 2148);
    EXPECT_EQ(sheet.Pictures[0].Image.Height(), 1920);
}

TEST(WorksheetDocument, SectionsFollowTheChartEachOnAPageWithItsPicture) {
    WorksheetSection section{"Massenmodell <1>",
                             {"χ²/N = 1,2 & mehr", "Daten: A & B"},
                             {"massenmodell.png", chartOf(2480, 1920)},
                             "Halo \"und\" Sterne"};
    const Worksheet sheet =
        MakeWorksheet({{"Pos."}, {{"18"}}}, chartOf(2148, 1920), "", {std::move(section)});
    ASSERT_EQ(sheet.Pictures.size(), 2U);
    EXPECT_EQ(sheet.Pictures[1].Source, "massenmodell.png");
    EXPECT_EQ(sheet.Pictures[1].Image.Width(), 2480);
    const std::size_t chart = sheet.Html.find(R"(<img src="rotationskurve.png")");
    const std::size_t heading = sheet.Html.find("page-break-before: always");
    ASSERT_NE(chart, std::string::npos);
    // Without this check a missing heading would be npos, and the order test below would pass
    // regardless.
    ASSERT_NE(heading, std::string::npos);
    EXPECT_LT(chart, heading);
    // Searching from the heading keeps earlier text from satisfying a match. The height follows
    // this picture's own shape: 605 * 1920 / 2480 = 468.4 gives 468.
    for (
        const char* shown :
        {">Massenmodell &lt;1&gt;</p>", ">χ²/N = 1,2 &amp; mehr</p>", ">Daten: A &amp; B</p>",
         R"(<img src="massenmodell.png" width="605" height="468" alt="Halo &quot;und&quot; Sterne">)"})
        EXPECT_NE(sheet.Html.find(shown, heading), std::string::npos) << shown << "\n"
                                                                      << sheet.Html;
}

// A PNG's chunks, by type, as a reader walks them.
std::vector<std::string> chunkTypes(const std::string& png) {
    std::vector<std::string> types;
    std::size_t at = 8;
    // Besides its data a chunk takes 12 bytes: length, type and checksum, 4 each. A shorter
    // remainder ends the walk.
    while (at + 12 <= png.size()) {
        std::uint32_t length = 0;
        // The length is big-endian; the cast keeps bytes from 0x80 up from being sign-extended
        // where char is signed.
        for (std::size_t i = 0; i < 4; ++i)
            length = (length << 8U) | static_cast<unsigned char>(png[at + i]);
        types.push_back(png.substr(at + 4, 4));
        at += 12 + length;
    }
    return types;
}

// The length counts the data alone, so 13 bytes give 00 00 00 0D. The checksum stays zero, so the
// tests rely on WithPixelsPerMetre accepting chunks whose checksum does not match.
std::string chunk(const std::string& type, const std::string& data) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((data.size() >> static_cast<unsigned>(shift)) & 0xFFU));
    return bytes + type + data + std::string(4, '\0');
}

const std::string Signature("\x89PNG\r\n\x1a\n", 8);

struct ResolutionCase {
    const char* name;
    std::vector<std::string> before;
};

void PrintTo(const ResolutionCase& c, std::ostream* os) {
    *os << c.name;
}

class PngResolution : public testing::TestWithParam<ResolutionCase> {};

TEST_P(PngResolution, OnePhysChunkAfterTheHeaderAndBeforeTheImageData) {
    std::string png = Signature;
    // An old pHYs gets nine bytes of 0x01, unlike the expected value, so one left in place would
    // be noticed.
    for (const std::string& type : GetParam().before)
        png += chunk(type, type == "pHYs" ? std::string(9, '\x01') : std::string(13, 'x'));
    const std::string tagged = png::WithPixelsPerMetre(png, png::PixelsPerMetreAt(192));
    const std::vector<std::string> types = chunkTypes(tagged);
    ASSERT_GE(types.size(), 3U);
    EXPECT_EQ(types[0], "IHDR");
    EXPECT_EQ(types[1], "pHYs");
    EXPECT_EQ(std::count(types.begin(), types.end(), "pHYs"), 1);
    EXPECT_EQ(types.back(), "IEND");
    // Its data: 7559 pixels per metre across, the same down, the unit the metre.
    const std::size_t at = tagged.find("pHYs") + 4;
    // The explicit length is needed because the literal starts with a zero byte. 0x1D87 is 7559.
    EXPECT_EQ(tagged.substr(at, 9), std::string("\x00\x00\x1d\x87\x00\x00\x1d\x87\x01", 9));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PngResolution,
    testing::Values(ResolutionCase{"Plain", {"IHDR", "IDAT", "IEND"}},
                    ResolutionCase{"WithText", {"IHDR", "tEXt", "IDAT", "IDAT", "IEND"}},
                    ResolutionCase{"ReplacesAnOldOne", {"IHDR", "pHYs", "IDAT", "IEND"}}));

TEST(PngResolutionOf, OtherBytesComeBackAsTheyAre) {
    // The last input breaks off before the checksum: its chunk has 4 + 4 + 1 + 4 = 13 bytes, of
    // which 9 remain.
    for (const std::string& bytes :
         {std::string(), std::string("GIF89a"), Signature + chunk("IHDR", "x").substr(0, 9)})
        EXPECT_EQ(png::WithPixelsPerMetre(bytes, 7559), bytes);
    // An inch is 0.0254 m: 192 / 0.0254 = 7559.06 and 96 / 0.0254 = 3779.53, so the second value
    // needs rounding to nearest, not truncation.
    EXPECT_EQ(png::PixelsPerMetreAt(192), 7559U);
    EXPECT_EQ(png::PixelsPerMetreAt(96), 3780U);
}

} // namespace
