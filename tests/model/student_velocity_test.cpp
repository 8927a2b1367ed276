// Reading the students' typed velocity and checking it against the program's value.
#include "model/student_velocity.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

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
    EXPECT_EQ(entry.VelocityKms, c.value);
    EXPECT_EQ(!entry.Error.empty(), c.refused) << entry.Error;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StudentVelocityEntry,
    testing::Values(EntryCase{"Comma", "157,3", 157.3, false},
                    EntryCase{"Point", "157.3", 157.3, false},
                    EntryCase{"Negative", "-157,25", -157.25, false},
                    EntryCase{"TypographicMinus",
                              "\xE2\x88\x92"
                              "8",
                              -8, false},
                    EntryCase{"Plus", "+12", 12, false}, EntryCase{"Spaces", "  42 ", 42, false},
                    EntryCase{"LeadingSeparator", ",5", 0.5, false},
                    EntryCase{"EmptyClears", "", std::nullopt, false},
                    EntryCase{"BlankClears", "   ", std::nullopt, false},
                    EntryCase{"Word", "abc", std::nullopt, true},
                    EntryCase{"Unit", "157 km/s", std::nullopt, true},
                    EntryCase{"TwoSeparators", "1,5.3", std::nullopt, true},
                    EntryCase{"OnlySign", "-", std::nullopt, true},
                    EntryCase{"Exponent", "1e2", std::nullopt, true},
                    EntryCase{"AtUpperLimit", "500", 500, false},
                    EntryCase{"AtLowerLimit", "-500", -500, false},
                    EntryCase{"JustAbove", "500,01", std::nullopt, true},
                    EntryCase{"JustBelow", "-500,01", std::nullopt, true},
                    EntryCase{"MetresPerSecond", "157000", std::nullopt, true}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST(StudentVelocityMessage, NamesTheTextAndAnExampleInTheUsersSeparator) {
    const std::string notNumber = model::ReadStudentVelocity("abc", ",").Error;
    EXPECT_NE(notNumber.find("„abc“ ist keine Zahl"), std::string::npos) << notNumber;
    EXPECT_NE(notNumber.find("157,3"), std::string::npos) << notNumber;
    EXPECT_NE(model::ReadStudentVelocity("x", ".").Error.find("157.3"), std::string::npos);
    const std::string tooLarge = model::ReadStudentVelocity("612", ",").Error;
    EXPECT_NE(tooLarge.find("500 km/s"), std::string::npos) << tooLarge;
}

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

INSTANTIATE_TEST_SUITE_P(
    Values, VelocityVerdict,
    testing::Values(VerdictCase{"Equal", 157, 157, model::VelocityVerdict::Within},
                    VerdictCase{"ThreeAbove", 160, 157, model::VelocityVerdict::Within},
                    VerdictCase{"ThreeBelowNegative", -154, -157, model::VelocityVerdict::Within},
                    VerdictCase{"JustOutside", 160.5, 157, model::VelocityVerdict::Outside},
                    VerdictCase{"WrongSign", -157, 157, model::VelocityVerdict::WrongSign},
                    VerdictCase{"WrongSignNear", 155, -157, model::VelocityVerdict::WrongSign},
                    VerdictCase{"WrongSignAndSize", -120, 157, model::VelocityVerdict::Outside},
                    // Near the centre both signs lie within the tolerance: right, not wrong.
                    VerdictCase{"CentreEitherSign", -1, 1, model::VelocityVerdict::Within}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

} // namespace
