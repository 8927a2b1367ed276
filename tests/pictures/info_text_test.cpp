// The info page's words: what screen readers get, and the structure the page is set from.
#include "ui/form/pages/info_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

using info_text::Block;
using info_text::BlockKind;
using info_text::Run;
using info_text::RunStyle;

// The page text with no-break spaces read as plain spaces, as a listener hears them.
std::string spokenPage() {
    // A no-break space is two bytes in UTF-8, so its whole length is replaced by the one-byte
    // space. The loop ends because the replacement never contains what is searched for.
    std::string text = info_text::PageText();
    const std::string noBreak = "\u00a0";
    for (std::size_t at = text.find(noBreak); at != std::string::npos; at = text.find(noBreak))
        text.replace(at, noBreak.size(), " ");
    return text;
}

// The runs are given as the page would hold them, with their styles; expected is UTF-8 text.
struct PlainCase {
    const char* name;
    std::vector<Run> runs;
    const char* expected;
};

class PlainText : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainText, ReadsAsWritten) {
    EXPECT_EQ(info_text::PlainText(GetParam().runs), GetParam().expected);
}

// A subscript of digits turns into subscript digits, one for each, so "19" gives two characters. A
// word has no such form and follows an underscore instead. Soft hyphens are dropped but no-break
// spaces are kept, which is why spokenPage has to replace them.
INSTANTIATE_TEST_SUITE_P(
    InfoText, PlainText,
    testing::Values(
        PlainCase{"SoftHyphensVanish", {{"Wasser\u00adstoff", RunStyle::Text}}, "Wasserstoff"},
        PlainCase{"DigitSubscriptsUseSubscriptDigits",
                  {{"f", RunStyle::Variable}, {"0", RunStyle::Subscript}},
                  "f\u2080"},
        PlainCase{"EveryDigitOfASubscript",
                  {{"x", RunStyle::Variable}, {"19", RunStyle::Subscript}},
                  "x\u2081\u2089"},
        PlainCase{"WordSubscriptsFollowAnUnderscore",
                  {{"v", RunStyle::Variable}, {"real", RunStyle::Subscript}},
                  "v_real"},
        PlainCase{"VariablesAndTextJoinAsTheyStand",
                  {{"c", RunStyle::Variable}, {" = 300\u00a0000 km/s", RunStyle::Text}},
                  "c = 300\u00a0000 km/s"},
        PlainCase{"NothingGivesNothing", {}, ""}),
    [](const testing::TestParamInfo<PlainCase>& info) { return std::string(info.param.name); });

TEST(InfoText, HeadingIsTheQuestionWithoutASpaceBeforeItsMark) {
    // Compared whole, so a soft hyphen or no-break space left in the heading would fail as well.
    EXPECT_EQ(info_text::Heading(),
              "Wie wird die Rotationsgeschwindigkeit einer Galaxie bestimmt?");
}

// Comparing the full list also fixes the number of formulae at two and their order.
TEST(InfoText, FormulaeReadAsPlainText) {
    std::vector<std::string> formulae;
    for (const Block& block : info_text::Body())
        if (block.kind == BlockKind::Formula)
            formulae.push_back(info_text::PlainText(block.runs));
    EXPECT_EQ(formulae, (std::vector<std::string>{"v = c \u00b7 \u0394f / f\u2080",
                                                  "v_real = v_Doppler / sin(70°)"}));
}

// The expected text is built from the same functions, so this checks only how the parts are
// joined: a blank line before each block and a single line break at the end. The figure's runs are
// included like those of any other block.
TEST(InfoText, PageTextIsTheHeadingThenEveryBlockInOrder) {
    const std::string page = info_text::PageText();
    std::string expected = info_text::Heading();
    for (const Block& block : info_text::Body())
        expected += "\n\n" + info_text::PlainText(block.runs);
    EXPECT_EQ(page, expected + "\n");
}

TEST(InfoText, PageTextIsCleanGermanProse) {
    // With no-break spaces read as plain ones, a no-break space next to an ordinary space also
    // shows up as a double space.
    const std::string page = spokenPage();
    EXPECT_EQ(page.find("\u00ad"), std::string::npos) << "soft hyphen left in";
    EXPECT_EQ(page.find('|'), std::string::npos) << "hyphenation mark left in";
    EXPECT_EQ(page.find(" ?"), std::string::npos);
    EXPECT_EQ(page.find(" ,"), std::string::npos);
    EXPECT_EQ(page.find("  "), std::string::npos) << "double space";
    // Decimal commas: no digit, point, digit anywhere.
    for (std::size_t i = 1; i + 1 < page.size(); ++i)
        EXPECT_FALSE(page[i] == '.' && std::isdigit(static_cast<unsigned char>(page[i - 1])) &&
                     std::isdigit(static_cast<unsigned char>(page[i + 1])))
            << page.substr(i - 1, 8);
}

// What the page must tell, in the words the page uses.
class InfoFact : public testing::TestWithParam<const char*> {};

TEST_P(InfoFact, IsOnThePage) {
    // Blocks are joined by blank lines, so a phrase can only be found if it stands within one
    // block.
    EXPECT_NE(spokenPage().find(GetParam()), std::string::npos) << GetParam();
}

// Phrases are written as PlainText gives them, with subscript digits or an underscore, but with
// plain spaces: "300 000 km/s" matches although the page may hold a no-break space there.
INSTANTIATE_TEST_SUITE_P(
    InfoText, InfoFact,
    testing::Values("1985", "Westerbork-Synthese-Radioteleskop (WSRT)", "Niederlanden",
                    "vierzehn frei stehenden 25-m-Antennen", "Radiointerferometrie",
                    "21-cm-Strahlung", "neutralen Wasserstoffs", "f\u2080 = 1420,406 MHz",
                    "Doppler-Effekt", "\u0394f = f \u2212 f\u2080", "c = 300 000 km/s", "reichlich",
                    "gestrichelten Linie", "30 Bogensekunden", "Halbwertsbreite",
                    "viertel Bogenminute", "halbe Bogenminute", "etwa 70°", "Sichtlinie",
                    "Winkel von 70°", "v = c \u00b7 \u0394f / f\u2080", "v_Doppler", "sin(70°)",
                    "v_real = v_Doppler / sin(70°)"),
    [](const testing::TestParamInfo<const char*>& info) {
        // GoogleTest allows only letters, digits and underscores in these names. Dropping the rest
        // could make two phrases alike, so the index keeps each name unique: "1985" becomes
        // Fact0_1985. The cast is needed because bytes of UTF-8 letters can be negative as char,
        // which isalnum must not be given.
        std::string name;
        for (const char* c = info.param; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return "Fact" + std::to_string(info.index) + "_" + name;
    });

// The page is set from this structure: one sketch, introduced by the paragraph before it, the
// closing formula last, and every subscript hanging on the variable before it.
TEST(InfoText, BodyHasTheShapeThePageIsSetFrom) {
    const std::vector<Block>& body = info_text::Body();
    const auto figures = std::count_if(body.begin(), body.end(),
                                       [](const Block& b) { return b.kind == BlockKind::Figure; });
    // Stops unless there is exactly one, so the search below finds it and the body is known not to
    // be empty.
    ASSERT_EQ(figures, 1);
    const auto figure = std::find_if(body.begin(), body.end(),
                                     [](const Block& b) { return b.kind == BlockKind::Figure; });
    // The next check looks at the block before the figure, which would lie outside the vector if
    // the figure came first.
    ASSERT_NE(figure, body.begin());
    EXPECT_EQ((figure - 1)->kind, BlockKind::Paragraph);
    EXPECT_EQ(body.back().kind, BlockKind::Formula);
    for (const Block& block : body) {
        ASSERT_FALSE(block.runs.empty());
        for (std::size_t i = 0; i < block.runs.size(); ++i) {
            EXPECT_FALSE(block.runs[i].text.empty());
            if (block.runs[i].style == RunStyle::Subscript) {
                // At index 0 the i - 1 below would wrap round to a huge number, so the test has to
                // stop here.
                ASSERT_GT(i, 0u) << block.runs[i].text;
                EXPECT_EQ(block.runs[i - 1].style, RunStyle::Variable) << block.runs[i].text;
            }
        }
    }
}

TEST(InfoText, SketchIsLabelledInGerman) {
    const info_text::DiagramLabels& labels = info_text::Diagram();
    EXPECT_EQ(labels.lineOfSight, "Sichtlinie");
    EXPECT_EQ(labels.rotationAxis, "Drehachse");
    // The same angle as in the closing formula's sin(70°); a change to one needs a change to the
    // other.
    EXPECT_EQ(labels.angle, "70°");
}

} // namespace
