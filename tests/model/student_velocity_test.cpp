// Reading the students' typed velocity and checking it against the program's value.
#include "model/log_export.h"
#include "model/rotation_table.h"
#include "model/student_velocity.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Checks the path of a student's velocity from typed text to verdict and back to text. Typed text
// goes through ReadStudentVelocity, which yields a value, an error, or neither when the field is
// cleared. Numbers are then judged against the program's value by CheckStudentVelocity, and kept
// values are written by StudentVelocityText and read again. The message tests tie these together:
// the example number an error shows must not pass as an answer for any position.
struct EntryCase {
    const char* name;
    std::string text;
    std::optional<double> value; // the value kept
    bool refused;
};

class StudentVelocityEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(StudentVelocityEntry, KeepsOnlyPlausibleNumbers) {
    const EntryCase& c = GetParam();
    const model::StudentVelocityEntry entry = model::ReadStudentVelocity(c.text, ",");
    // A cleared field and a refused text both leave no value, so the error checked next is what
    // tells them apart.
    EXPECT_EQ(entry.VelocityKms, c.value);
    EXPECT_EQ(!entry.Error.empty(), c.refused) << entry.Error;
}

// Both limits belong to the range, so 500 is kept and 500,01 refused. The digit limit works apart
// from the range: 499,9999999999999 has sixteen digits and is refused though it lies below 500,
// and the longer row would round to exactly 500 and slip through a range check alone. The
// typographic minus stands in its own literal because the 8 after it would be read as part of the
// hex escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, StudentVelocityEntry,
    testing::Values(
        EntryCase{"Comma", "157,3", 157.3, false}, EntryCase{"Point", "157.3", 157.3, false},
        EntryCase{"Negative", "-157,25", -157.25, false},
        EntryCase{"TypographicMinus",
                  "\xE2\x88\x92"
                  "8",
                  -8, false},
        EntryCase{"Plus", "+12", 12, false}, EntryCase{"Spaces", "  42 ", 42, false},
        EntryCase{"LeadingSeparator", ",5", 0.5, false},
        EntryCase{"EmptyClears", "", std::nullopt, false},
        EntryCase{"BlankClears", "   ", std::nullopt, false},
        EntryCase{"Word", "abc", std::nullopt, true}, EntryCase{"Unit", "157 km/s", 157, false},
        EntryCase{"UnitWithoutSpace", "-148,5km/s", -148.5, false},
        EntryCase{"OnlyUnit", "km/s", std::nullopt, true},
        EntryCase{"OtherUnit", "157 m/s", std::nullopt, true},
        EntryCase{"SmallValue", "0,000001", 0.000001, false},
        EntryCase{"NegativeZero", "-0", 0.0, false},
        EntryCase{"FifteenDigits", "499,999999999999", 499.999999999999, false},
        EntryCase{"SixteenDigits", "499,9999999999999", std::nullopt, true},
        EntryCase{"ManyDigitsThatRoundTo500", "499,99999999999999999999", std::nullopt, true},
        EntryCase{"Formula", "=1+1", std::nullopt, true},
        EntryCase{"Nul", std::string("1\0", 2), std::nullopt, true},
        EntryCase{"TwoSeparators", "1,5.3", std::nullopt, true},
        EntryCase{"OnlySign", "-", std::nullopt, true},
        EntryCase{"Exponent", "1e2", std::nullopt, true},
        EntryCase{"AtUpperLimit", "500", 500, false},
        EntryCase{"AtLowerLimit", "-500", -500, false},
        EntryCase{"JustAbove", "500,01", std::nullopt, true},
        EntryCase{"JustBelow", "-500,01", std::nullopt, true},
        EntryCase{"MetresPerSecond", "157000", std::nullopt, true}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// Only fragments are searched for, so the wording around them may change. "612" is a readable
// number and therefore reaches the message about the range instead.
TEST(StudentVelocityMessage, NamesTheTextAndAnExampleInTheUsersSeparator) {
    const std::string notNumber = model::ReadStudentVelocity("abc", ",").Error;
    EXPECT_NE(notNumber.find("„abc“ ist keine Zahl"), std::string::npos) << notNumber;
    EXPECT_NE(notNumber.find("12,4 oder -12,4"), std::string::npos) << notNumber;
    EXPECT_NE(model::ReadStudentVelocity("x", ".").Error.find("12.4"), std::string::npos);
    const std::string tooLarge = model::ReadStudentVelocity("612", ",").Error;
    EXPECT_NE(tooLarge.find("500 km/s"), std::string::npos) << tooLarge;
}

// The example in the message is no position's answer, so a message never hints at one.
TEST(StudentVelocityMessage, ItsExampleIsNoPositionsVelocity) {
    // Joined with a point because std::stod expects one in the C locale, whatever separator the
    // user sees.
    const double example = std::stod(std::string(model::ExampleVelocityWhole) + "." +
                                     std::string(model::ExampleVelocityFraction));
    // Both signs are tried because the message shows both. With an example of 12.4 and a tolerance
    // of 3, a position whose velocity lay between 9.4 and 15.4 in size would fail here.
    for (int position = model::FirstPosition; position <= model::LastPosition; ++position)
        for (const double sign : {1.0, -1.0})
            EXPECT_NE(model::CheckStudentVelocity(sign * example,
                                                  model::RotationTable[position].VelocityKms),
                      model::VelocityVerdict::Within)
                << position;
}

// Both velocities are doubles in km/s, so swapping them still compiles; the student's comes first,
// as in CheckStudentVelocity.
struct VerdictCase {
    const char* name;
    double student;
    double program;
    model::VelocityVerdict verdict;
};

class VelocityVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(VelocityVerdict, IsWithinThreeKilometresPerSecondWithTheProgramsSign) {
    const VerdictCase& c = GetParam();
    EXPECT_EQ(model::CheckStudentVelocity(c.student, c.program), c.verdict);
}

// Sizes are compared before signs, and a difference of exactly 3 still passes. So -170 against
// -157 is too large although it is the smaller number, and 155 against -157 has the right size,
// off by 2, but the wrong sign.
INSTANTIATE_TEST_SUITE_P(
    Values, VelocityVerdict,
    testing::Values(VerdictCase{"Equal", 157, 157, model::VelocityVerdict::Within},
                    VerdictCase{"ThreeAbove", 160, 157, model::VelocityVerdict::Within},
                    VerdictCase{"ThreeBelowNegative", -154, -157, model::VelocityVerdict::Within},
                    VerdictCase{"JustTooLarge", 160.5, 157, model::VelocityVerdict::TooLarge},
                    VerdictCase{"TooSmall", 140, 157, model::VelocityVerdict::TooSmall},
                    VerdictCase{"TooLargeNegative", -170, -157, model::VelocityVerdict::TooLarge},
                    VerdictCase{"ZeroTooSmall", 0, -157, model::VelocityVerdict::TooSmall},
                    VerdictCase{"WrongSign", -157, 157, model::VelocityVerdict::WrongSign},
                    VerdictCase{"WrongSignNear", 155, -157, model::VelocityVerdict::WrongSign},
                    // By size only: the sign is judged only where the size is right.
                    VerdictCase{"WrongSignAndSize", -120, 157, model::VelocityVerdict::TooSmall},
                    // Near the centre both signs lie within the tolerance: right, not wrong.
                    VerdictCase{"CentreEitherSign", -1, 1, model::VelocityVerdict::Within}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

// What the program shows of a typed value, typing reads back as the same value: no exponent form
// that typing would refuse, however small the value.
class ShownOwnValue : public testing::TestWithParam<const char*> {};

TEST_P(ShownOwnValue, ReadsBackAsTheSameValue) {
    const model::StudentVelocityEntry typed = model::ReadStudentVelocity(GetParam(), ",");
    // Stops here if the text is refused; otherwise two missing values could compare equal below.
    ASSERT_TRUE(typed.VelocityKms) << typed.Error;
    model::LogRow row;
    row.StudentVelocityKms = typed.VelocityKms;
    // Text is written and read with the same separator, and the values must match exactly, not
    // within a tolerance.
    for (const char* separator : {",", "."}) {
        const std::string shown = model::StudentVelocityText(row, separator);
        const model::StudentVelocityEntry again = model::ReadStudentVelocity(shown, separator);
        EXPECT_EQ(again.VelocityKms, typed.VelocityKms) << shown << ": " << again.Error;
    }
}

// The tiny values are ones that common number formatting would write as 1e-06 or 1e-15, a form the
// reader refuses. 0,1 has no exact binary form, so the shown digits must lead back to the same
// double.
INSTANTIATE_TEST_SUITE_P(Typed, ShownOwnValue,
                         testing::Values("0,000001", "-0,000000000000001", "157,3", "-148,5",
                                         "499,999999999999", "0,1", "-499,99", "-0,00001", "1,5"));

} // namespace
