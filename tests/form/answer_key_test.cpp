// The teacher's key: every position, its readings as the golden table has them, and answers that
// follow from the shown frequency within the check's tolerance of the program's velocity; offered
// only when the teacher started the program; and the address's list of start options.
#include "form_fixture.h"

#include "golden_readings.h"
#include "model/answer_key.h"
#include "model/enclosed_mass.h"
#include "model/student_velocity.h"
#include "ui/form/AddressOptions.h"
#include "ui/form/exports/AnswerKeySheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

// Compares the generated answer key row by row with the golden readings, then checks the sheet
// made from it, the parsing of the address's options and the print question that offers the key.
// The first three tests call plain functions. The last one drives the form with scripted dialog
// answers and looks at the offer before and after StartAsTeacher() on the same form, so the order
// of its steps matters.
TEST(AnswerKey, CoversEveryPositionWithAnswersTheCheckCallsRight) {
    const std::vector<model::AnswerKeyRow> key = model::AnswerKey(model::StartGalaxy());
    ASSERT_EQ(key.size(), 57U);
    // The set swallows duplicates, so 57 rows and 57 entries at the end together prove that no
    // position comes twice.
    std::set<int> positions;
    for (const model::AnswerKeyRow& row : key) {
        positions.insert(row.Position);
        const golden::Readings& golden = golden::At(row.Position, "de");
        const model::ObservedTexts texts = model::FormatObservedQuantities(row.Quantities, ",");
        EXPECT_EQ(texts.Frequency, golden.Edit4) << row.Position;
        EXPECT_EQ(texts.Distance, golden.Edit2) << row.Position;
        // In the C locale std::stod stops at a comma, and a text such as 1421,069 would lose its
        // fraction; this lookup therefore goes without "de".
        const double velocity = std::stod(std::string(golden::At(row.Position).Edit3));
        EXPECT_EQ(model::CheckStudentVelocity(row.VelocityKms, velocity),
                  model::VelocityVerdict::Within)
            << row.Position << ": " << row.VelocityKms;
        // The steps agree with each other: v_Sicht = v · sin i, M = v² |r| / G.
        EXPECT_NEAR(row.LineOfSightKms, row.VelocityKms * 0.94, 1e-9);
        // MassUnits counts in 10^10 solar masses: 1.5e11 solar masses are 15 here.
        EXPECT_NEAR(
            row.MassUnits,
            model::EnclosedMassSolarMasses(row.VelocityKms, row.Quantities.RingDistanceKpc) / 1e10,
            1e-12);
        EXPECT_GE(row.MassUnits, 0) << "no negative mass on the left of the centre";
    }
    EXPECT_EQ(positions.size(), 57U);
}

TEST(AnswerKey, TheSheetListsEveryRowAndSaysWhatTheLockCannotDo) {
    const Worksheet sheet = MakeAnswerKeySheet(model::StartGalaxy(), ",");
    EXPECT_NE(sheet.Title.find("Lösungsblatt"), std::string::npos);
    for (const int position : {1, 16, 29, 42, 57})
        EXPECT_NE(sheet.Html.find(std::string(golden::At(position, "de").Edit4)), std::string::npos)
            << position;
    EXPECT_NE(sheet.Html.find("zweiter Tab ohne #aufgabe"), std::string::npos);
}

struct AddressCase {
    const char* fragment;
    bool task, teacher;
};

TEST(AddressOptionsList, ReadsNamesJoinedByAmpersandAndIgnoresUnknownOnes) {
    // Names must match whole: "#aufgabenblatt" does not set Task although it begins with
    // "aufgabe". A value after the name does no harm, as "lehrer=1" shows, and the empty pieces in
    // "#&&aufgabe&" are skipped.
    for (const AddressCase& c :
         {AddressCase{"", false, false}, AddressCase{"#aufgabe", true, false},
          AddressCase{"#lehrer", false, true}, AddressCase{"#aufgabe&lehrer", true, true},
          AddressCase{"#galaxie=DDO154&aufgabe", true, false},
          AddressCase{"#unbekannt&lehrer=1", false, true},
          AddressCase{"#aufgabenblatt", false, false}, AddressCase{"#&&aufgabe&", true, false}}) {
        const AddressOptions options = ParseAddressOptions(c.fragment);
        EXPECT_EQ(options.Task, c.task) << c.fragment;
        EXPECT_EQ(options.Teacher, c.teacher) << c.fragment;
    }
}

class AnswerKeyOffer : public FormTest {};

TEST_F(AnswerKeyOffer, OnlyATeachersStartOffersTheKey) {
    record(16);
    form->ProtocolButtonClick();
    // Declining here keeps the printer empty, so the single sheet counted at the end can only come
    // from the teacher's run.
    dialogs.answers = {ProtocolPage::PrintNothing};
    page().PrintButtonClick();
    // back() on an empty vector is undefined, hence the hard stop before it.
    ASSERT_FALSE(dialogs.questions.empty());
    for (const std::string& answer : dialogs.questions.back().Answers)
        EXPECT_NE(answer, "Lösungsblatt");

    form->StartAsTeacher();
    dialogs.answers = {2}; // "Messprotokoll", "Arbeitsblatt", "Lösungsblatt", "Abbrechen"
    page().PrintButtonClick();
    EXPECT_EQ(dialogs.questions.back().Answers.at(2), "Lösungsblatt");
    EXPECT_EQ(dialogs.questions.back().CancelAnswer, 3);
    ASSERT_EQ(printer.printed.size(), 1U);
    EXPECT_NE(printer.printed.back().Title.find("Lösungsblatt"), std::string::npos);
}

} // namespace
