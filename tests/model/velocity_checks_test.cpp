// The record of "Prüfen": attempts per position that outlast the rows, their score, and their
// way through a file and back, with every verdict judged again and an edited one refused.
#include "model/log_columns.h"
#include "model/log_export.h"
#include "model/log_import.h"
#include "model/log_store_text.h"
#include "model/measurement_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Positions 16 (v = 157), 29 (0) and 42 (-157).
model::MeasurementLog ThreeRows() {
    // The tests address these rows by index: position 42 is row 0, 29 is row 1 and 16 is row 2.
    model::MeasurementLog log;
    for (const int position : {16, 29, 42})
        log.Record(position);
    return log;
}

// Check takes its time as text from the caller, so the tests do not depend on the clock.
constexpr const char* Time = "2026-03-02 09:41 UTC";

// Positions that were never judged have no entry, so the length of the result is the number of
// positions with a record.
std::vector<std::size_t> AttemptCounts(const model::MeasurementLog& log) {
    std::vector<std::size_t> counts;
    for (const model::PositionChecks& checks : log.Checks())
        counts.push_back(checks.Attempts.size());
    return counts;
}

// Check returns how many attempts it added. Its second argument says whether the mass model was
// already open and is kept with each attempt.
TEST(CheckRecord, BelongsToThePositionWhateverHappensToItsRow) {
    model::MeasurementLog log = ThreeRows();
    EXPECT_EQ(log.Check(Time, false), 0) << "nothing to judge without own values";
    log.SetStudentVelocity(2, 140); // position 16
    EXPECT_EQ(log.Check(Time, false), 1);
    EXPECT_EQ(log.Check("2026-03-02 09:45 UTC", false), 0) << "the same value again is no attempt";
    // Rows 29 and 42 have no attempt yet.
    EXPECT_FALSE(log.EveryRowChecked());

    // A copy, because Remove changes the log's own rows and Restore needs them as they were.
    const std::vector<model::LogRow> before = log.Rows();
    log.Remove(2);
    EXPECT_EQ(AttemptCounts(log), (std::vector<std::size_t>{1}));
    log.Restore(before); // taken back
    log.Clear();
    log.Record(16); // measured again: the own value is gone, the record is not
    EXPECT_FALSE(log.Rows()[0].StudentVelocityKms);
    // Position 16 is now the only row, so its index is 0 and no longer 2.
    log.SetStudentVelocity(0, 156);
    EXPECT_EQ(log.Check("2026-03-02 10:00 UTC", true), 1);
    const model::PositionChecks* checks = log.ChecksOf(16);
    ASSERT_NE(checks, nullptr);
    // Removing, restoring, clearing and measuring again neither dropped the first attempt nor
    // doubled it.
    ASSERT_EQ(checks->Attempts.size(), 2U);
    EXPECT_EQ(checks->Attempts[0],
              (model::CheckAttempt{140, model::VelocityVerdict::TooSmall, false}));
    EXPECT_EQ(checks->Attempts[1],
              (model::CheckAttempt{156, model::VelocityVerdict::Within, true}));
    EXPECT_EQ(checks->FirstTime, Time) << "the first check's time stays";
    // The first attempt, 140 against 157, was too small, so the later right value of 156 does not
    // raise the score.
    EXPECT_EQ(model::ScoreText(log), "0 von 1 richtig") << "first attempts only";
    EXPECT_TRUE(log.EveryRowChecked());
}

TEST(CheckRecord, AJudgedRowNeedsSavingAgain) {
    model::MeasurementLog log = ThreeRows();
    log.SetStudentVelocity(0, -150);
    // Marking comes before the check, so that what is unsaved afterwards can only come from the
    // new attempt; the own value itself stays the same.
    log.MarkExported(log.Rows());
    log.Check(Time, false);
    EXPECT_TRUE(log.HasUnexportedRows());
}

// The form has a fixed width of twenty characters with leading zeros, which is why a month written
// as "3" is refused. The formula is padded with spaces, so its length alone does not give it away.
TEST(CheckRecord, TimesAreWrittenInOneFormAndOnlyThatIsRead) {
    EXPECT_EQ(model::CheckTimeText(0), "1970-01-01 00:00 UTC");
    EXPECT_EQ(model::CheckTimeText(1772444460), "2026-03-02 09:41 UTC");
    EXPECT_TRUE(model::IsCheckTimeText(Time));
    for (const char* bad : {"", "2026-03-02 09:41", "2026-03-02T09:41Z", "2026-3-02 09:41 UTC",
                            "=NOW()              "})
        EXPECT_FALSE(model::IsCheckTimeText(bad)) << bad;
}

// Positions 16, 29 and 42 with a record: two attempts, the second after the mass model; one
// right at once; one of the wrong sign.
model::MeasurementLog CheckedLog() {
    model::MeasurementLog log = ThreeRows();
    log.SetStudentName("Anna");
    log.SetStudentVelocity(2, 140.5);
    log.SetStudentVelocity(1, 1);
    log.SetStudentVelocity(0, 156);
    // Judges all three rows: 140.5 is too small for 157, 1 is within 3 of 0, and 156 has the wrong
    // sign for -157.
    log.Check(Time, false);
    // Only position 16 gets a new value from here on, so each later check adds one attempt there
    // and none to the other two. 156.5 is right and 170 is too large.
    log.SetStudentVelocity(2, 156.5);
    log.Check("2026-03-02 09:50 UTC", true);
    log.SetStudentVelocity(2, 170);
    log.Check("2026-03-02 09:55 UTC", true);
    return log;
}

TEST(CheckRecord, GoesThroughEveryKindOfFileAndBack) {
    const model::MeasurementLog log = CheckedLog();
    EXPECT_EQ(AttemptCounts(log), (std::vector<std::size_t>{3, 1, 1}));
    // The decimal separator also decides the field separator: a decimal comma comes with
    // semicolons, a decimal point with commas. Both kinds have to be read back.
    for (const char* separator : {",", "."}) {
        SCOPED_TRACE(separator);
        model::ExportOptions options;
        options.DecimalSeparator = separator;
        options.WithVelocity = false;
        options.WithStudentVelocity = true;
        options.MassFromStudents = true;
        options.Task = true;
        const std::string csv = model::CsvText(log, options);
        EXPECT_NE(csv.find("zu klein"), std::string::npos);
        EXPECT_NE(
            csv.find(std::string("2. Versuch: 156") + separator + "5 richtig, Massenmodell offen"),
            std::string::npos)
            << csv;
        // The CSV and the store text must each give back the whole record, with values, verdicts,
        // mass model marks and first times equal to the log's.
        for (const model::LogImport& read :
             {model::ReadLogCsv(csv), model::ReadStoreText(model::StoreText(log, options))}) {
            ASSERT_TRUE(read.Ok()) << read.Problem;
            EXPECT_EQ(read.Checks, log.Checks());
        }
        // Clipboard text is not read back here, so it is only searched for the record's columns.
        const std::string clipboard = model::ClipboardText(log, options);
        for (const std::string_view title :
             {model::VerdictHeader, model::FirstValueHeader, model::FirstCheckTimeHeader,
              model::MassModelBeforeHeader, model::FurtherAttemptsHeader})
            EXPECT_NE(clipboard.find(title), std::string::npos) << title;
        EXPECT_NE(clipboard.find(Time), std::string::npos);
    }
}

TEST(CheckRecord, ColumnsOfTheRecordComeAfterTheEarlierOnesAndOnlyWithARecord) {
    const std::string plain = model::ClipboardText(ThreeRows(), {});
    EXPECT_EQ(plain.find(model::VerdictHeader), std::string::npos);
    const std::string checked = model::ClipboardText(CheckedLog(), {});
    const std::string header = checked.substr(0, checked.find('\n'));
    EXPECT_LT(header.find(model::NameHeader), header.find(model::VerdictHeader));
    // Fields are parted by tabs, and the text after the last tab must equal the title exactly, so
    // a carriage return before the line feed would fail.
    EXPECT_EQ(header.substr(header.rfind('\t') + 1), model::FurtherAttemptsHeader);
}

// The first match of from in the last line is replaced by to. The message leaves out the line
// number, which the test puts in front.
struct Tampering {
    const char* name;
    std::string from, to;
    std::string message; // the start of the refusal
};

class TamperedRecord : public testing::TestWithParam<Tampering> {};

// The last row (position 16) holds the record with three attempts.
TEST_P(TamperedRecord, IsRefusedNamingTheLine) {
    model::ExportOptions options;
    options.DecimalSeparator = ",";
    options.WithVelocity = false;
    options.WithStudentVelocity = true;
    options.MassFromStudents = true;
    std::string csv = model::CsvText(CheckedLog(), options);
    // The text ends with a line break at size - 2. Searching backwards from size - 3 skips it and
    // finds the break before the last row.
    const std::size_t lastLine = csv.rfind("\r\n", csv.size() - 3);
    const std::size_t at = csv.find(GetParam().from, lastLine);
    ASSERT_NE(at, std::string::npos) << csv;
    csv.replace(at, GetParam().from.size(), GetParam().to);
    const model::LogImport read = model::ReadLogCsv(csv);
    EXPECT_FALSE(read.Ok());
    // rfind with position 0 matches only at the start, so this asks whether the problem begins
    // with the expected text.
    EXPECT_EQ(read.Problem.rfind("Zeile 4: " + GetParam().message, 0), 0U) << read.Problem;
}

// Each edit breaks the match between a value and its verdict, or the form of the record. A first
// value of 157 would be right but still carries "zu klein"; a third value of 150 is 7 below 157
// and so cannot be "zu groß".
INSTANTIATE_TEST_SUITE_P(
    Edits, TamperedRecord,
    testing::Values(
        Tampering{"FirstVerdictMadeRight", ";zu klein;", ";richtig;", "Die Prüfung „richtig“"},
        Tampering{"FirstValueMadeRight", ";140,5;", ";157;", "Die Prüfung „zu klein“"},
        Tampering{"LaterVerdictChanged", "156,5 richtig", "156,5 zu groß", "Die Prüfung in"},
        Tampering{"LaterValueChanged", "3. Versuch: 170 zu groß", "3. Versuch: 150 zu groß",
                  "Die Prüfung in"},
        Tampering{"AttemptRenumbered", "3. Versuch", "4. Versuch", "„4. Versuch"},
        Tampering{"TimeChanged", "2026-03-02 09:41 UTC", "gestern", "„gestern“ ist keine Zeit"},
        Tampering{"MassModelMarkChanged", ";nein;", ";vielleicht;", "„vielleicht“ in der Spalte"},
        Tampering{"VerdictRemoved", ";zu klein;", ";;", "Die Zeile hat Versuche"}),
    [](const testing::TestParamInfo<Tampering>& info) { return std::string(info.param.name); });

// Files of the version before the record: a "Prüfung" column judging the own value as it
// stands, with "daneben" for a value too large or too small.
struct EarlierFile {
    const char* name;
    const char* ownValue;
    const char* verdict;
    bool read;
};

class EarlierVersion : public testing::TestWithParam<EarlierFile> {};

TEST_P(EarlierVersion, OpensWhereTheVerdictFitsItsValue) {
    model::MeasurementLog log;
    log.Record(16);
    // The table writes its values with a point, as std::stod expects in the C locale.
    log.SetStudentVelocity(0, std::stod(GetParam().ownValue));
    model::ExportOptions options;
    options.DecimalSeparator = ".";
    options.WithVelocity = false;
    options.WithStudentVelocity = true;
    options.MassFromStudents = true;
    // No check has run, so the text has no columns of the record yet and the old one can be added
    // by hand.
    std::string csv = model::CsvText(log, options);
    // As the earlier version wrote it: the verdict last, nothing else of the record.
    csv.insert(csv.find("\r\n"), std::string(",") + std::string(model::VerdictHeader));
    // Goes before the final line break. This reaches the right line because the log holds a single
    // row.
    csv.insert(csv.size() - 2, std::string(",") + GetParam().verdict);
    const model::LogImport read = model::ReadLogCsv(csv);
    EXPECT_EQ(read.Ok(), GetParam().read) << read.Problem;
    if (read.Ok()) {
        ASSERT_EQ(read.Checks.size(), 1U);
        // The old column judged only the value as it stood, so it can give one attempt and no
        // further ones.
        EXPECT_EQ(read.Checks[0].Attempts.size(), 1U);
        EXPECT_EQ(read.Checks[0].FirstTime, "") << "the earlier version kept no time";
    } else {
        EXPECT_EQ(read.Problem.rfind("Zeile 2: Die Prüfung", 0), 0U) << read.Problem;
    }
}

// "daneben" fits a miss in either direction, 140 as well as 170, so the reader has to find the
// exact verdict from the value. It cannot stand beside 157, which is right, nor can "richtig"
// stand beside 140.
INSTANTIATE_TEST_SUITE_P(
    Files, EarlierVersion,
    testing::Values(EarlierFile{"Right", "156", "richtig", true},
                    EarlierFile{"OffTooSmall", "140", "daneben", true},
                    EarlierFile{"OffTooLarge", "170", "daneben", true},
                    EarlierFile{"WrongSign", "-157", "Vorzeichen falsch", true},
                    EarlierFile{"RightCalledOff", "157", "daneben", false},
                    EarlierFile{"OffCalledRight", "140", "richtig", false}),
    [](const testing::TestParamInfo<EarlierFile>& info) { return std::string(info.param.name); });

} // namespace
