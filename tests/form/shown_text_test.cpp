// Outside text inside the program's messages: quoted fields cut to 40 characters, invisible
// controls made visible, and the message's own text left as it is.
#include "ui/form/services/ShownText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

// One message as a caller passes it and as the user should read it. Both are whole messages, so a
// case also pins down the text around its quoted fields.
struct ShownCase {
    const char* name;
    std::string message;
    std::string shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's bytes.
void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.name;
}

class ShownMessages : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownMessages, CutAndShowFieldsOnly) {
    EXPECT_EQ(vcl::ShownMessage(GetParam().message), GetParam().shown);
}

const std::string Forty(40, 'a');

// A cut field keeps 39 characters and ends in an ellipsis, so it is 40 long again: 41 characters
// become 39 + 1. A closing quote directly followed by a letter is still inside the field, so „ab“
// plus forty letters counts as 43 and keeps 3 + 36. The string with a NUL needs its length of 12
// bytes (3 + 6 + 3), or the literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownMessages,
    testing::Values(
        ShownCase{"OwnTextStays", "Zeile 2: keine Zahl.\n\nMehr.", "Zeile 2: keine Zahl.\n\nMehr."},
        ShownCase{"FortyCharactersStay", "„" + Forty + "“ ist keine Zahl.",
                  "„" + Forty + "“ ist keine Zahl."},
        ShownCase{"FortyOneAreCut", "„" + Forty + "b“ ist keine Zahl.",
                  "„" + Forty.substr(0, 39) + "…“ ist keine Zahl."},
        ShownCase{"CharactersNotBytesAreCounted", "„" + std::string(20, 'x') + "äöüßÄÖÜéèê“",
                  "„" + std::string(20, 'x') + "äöüßÄÖÜéèê“"},
        ShownCase{"MarkupStaysText", "„<b>fett</b>“", "„<b>fett</b>“"},
        ShownCase{"BidiControlsAreShown", "„abc\u202Edef\u2066\u200F\u061C“ und \u202E.",
                  "„abc[U+202E]def[U+2066][U+200F][U+061C]“ und [U+202E]."},
        ShownCase{"ABreakOrANulInAFieldIsShown", std::string("„a\nb\0c\r“", 12),
                  "„a[U+000A]b[U+0000]c[U+000D]“"},
        ShownCase{"BytesThatAreNoUtf8", "„a\xC3\x28\xFF“", "„a\uFFFD(\uFFFD“"},
        ShownCase{"AQuoteInsideAFieldDoesNotEndIt", "Der Wert „ab“" + Forty + "“ (v).",
                  "Der Wert „ab“" + Forty.substr(0, 36) + "…“ (v)."},
        ShownCase{"TwoFields", "„a.csv“ ist kaputt. Zeile 3: „" + Forty + "x“ ist falsch.",
                  "„a.csv“ ist kaputt. Zeile 3: „" + Forty.substr(0, 39) + "…“ ist falsch."},
        ShownCase{"AnOpeningQuoteAloneStays", "„ohne Ende", "„ohne Ende"},
        ShownCase{"AnUnquotedFloodIsCutAtTheEnd", "„a“" + std::string(5000, 'z'),
                  "„a“" + std::string(vcl::LongestMessage - 4, 'z') + "…"}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock is read before the contents are compared, so only the two calls count towards the 200
// ms. Quoting the bare field and cutting the finished message must give the same text.
TEST(QuotedField, OfAMegabyteTakesNoTime) {
    const std::string field(1 << 20, 'x');
    const auto start = std::chrono::steady_clock::now();
    const std::string shown = vcl::QuotedField(field);
    const std::string message = vcl::ShownMessage("„" + field + "“");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(shown, "„" + std::string(39, 'x') + "…“");
    EXPECT_EQ(message, shown);
}

} // namespace
