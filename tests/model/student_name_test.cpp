// What a typed name keeps, and what of it a file name may hold.
#include "model/student_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs two separate tables of texts through the model's name functions. The first table turns
// typed text into the name that is kept and asks the validity check about both the raw and the
// kept text. The second turns a name into the part a file name carries and compares it whole, then
// byte by byte. The tables share nothing, so a row can be added to either alone.
struct Typed {
    const char* Name;
    std::string Text;
    std::string Kept;
};

class StudentName : public testing::TestWithParam<Typed> {};

TEST_P(StudentName, KeepsWhatANameMayHold) {
    const std::string kept = model::StudentNameFromTyped(GetParam().Text);
    EXPECT_EQ(kept, GetParam().Kept);
    // An empty result must count as a valid name too, since "NothingVisible" keeps nothing.
    EXPECT_TRUE(model::IsStudentName(kept)) << "a kept name is one typing could leave";
    // Raw text is valid exactly when typing would leave it unchanged: "Anna-Lena" must be
    // accepted, "  =1+1" refused because it becomes "1+1".
    EXPECT_EQ(model::IsStudentName(GetParam().Text), GetParam().Text == GetParam().Kept);
}

// The limit is forty characters, not bytes: 39 letters and "öö" keep one "ö", which makes 41
// bytes. A cut that would end on a space gives 39. The control character row passes its length of
// 6 because the NUL would otherwise end the literal.
INSTANTIATE_TEST_SUITE_P(
    Names, StudentName,
    testing::Values(
        Typed{"Plain", "Anna Müller", "Anna Müller"},
        Typed{"WithSeparatorsAndQuotes", "Müller, \"Anna\"; 9b", "Müller, \"Anna\"; 9b"},
        Typed{"SpacesAtTheEndsAndRuns", "  Anna \t  Müller \n", "Anna Müller"},
        Typed{"FormulaStarts", "=-+@HYPERLINK(1)", "HYPERLINK(1)"},
        Typed{"FormulaStartAfterSpaces", "  =1+1", "1+1"},
        Typed{"MinusInsideStays", "Anna-Lena", "Anna-Lena"},
        Typed{"BidiOverride", "Anna\u202Enelleh", "Annanelleh"},
        Typed{"ControlCharacters", std::string("An\0na\x1b", 6), "Anna"},
        Typed{"InvalidUtf8", "An\xFFna\xC3", "Anna"},
        Typed{"CutAtForty", std::string(50, 'x'), std::string(40, 'x')},
        Typed{"CutCountsCharactersNotBytes", std::string(20, 'a') + std::string(30, 'a') + "ö",
              std::string(40, 'a')},
        Typed{"UmlautsCountOnce", std::string(39, 'a') + "öö", std::string(39, 'a') + "ö"},
        Typed{"NoSpaceLeftAtTheCut", std::string(39, 'a') + " b", std::string(39, 'a')},
        Typed{"NothingVisible", "\u202E \t", ""}, Typed{"ZeroWidthSpace", "An\u200Bna", "Anna"},
        Typed{"SoftHyphen", "Mül\u00ADler", "Müller"},
        Typed{"ByteOrderMarkAndWordJoiner", "\uFEFFAnna\u2060", "Anna"},
        Typed{"LineAndParagraphSeparators", "Anna\u2028Lena\u2029Müller", "Anna Lena Müller"},
        Typed{"BidiIsolatesAndMarks", "\u2067Anna\u2069\u200F\u061C", "Anna"},
        Typed{"JoinersThatScriptsNeedStay", "\u0915\u094D\u200D\u0937 \u0645\u200C\u0627",
              "\u0915\u094D\u200D\u0937 \u0645\u200C\u0627"}),
    [](const testing::TestParamInfo<Typed>& info) { return std::string(info.param.Name); });

struct InFileName {
    const char* Name;
    std::string StudentName;
    std::string Part;
};

class StudentNameInFileName : public testing::TestWithParam<InFileName> {};

TEST_P(StudentNameInFileName, IsSafeOnEverySystem) {
    const std::string part = model::StudentNameInFileName(GetParam().StudentName);
    EXPECT_EQ(part, GetParam().Part);
    // Any byte of a UTF-8 letter outside ASCII fails these ranges. An empty part skips the loop.
    for (const char c : part)
        EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-')
            << part;
}

// Each run of other characters becomes one hyphen, with none at the ends, so "../a/b\c $(rm) *"
// gives "a-b-c-rm".
INSTANTIATE_TEST_SUITE_P(
    Names, StudentNameInFileName,
    testing::Values(InFileName{"Umlauts", "Jörg Weiß-Ärger", "Joerg-Weiss-Aerger"},
                    InFileName{"PathAndShellCharacters", "../a/b\\c $(rm) *", "a-b-c-rm"},
                    InFileName{"OtherLettersBecomeGaps", "José Ñúñez", "Jose-Nunez"},
                    InFileName{"OtherScripts", "Иван Anna", "Anna"},
                    InFileName{"NothingLeft", "„…“", ""}, InFileName{"Empty", "", ""}),
    [](const testing::TestParamInfo<InFileName>& info) { return std::string(info.param.Name); });

} // namespace
