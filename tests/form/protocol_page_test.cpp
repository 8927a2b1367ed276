// The measurement log's page over fake controls: recording, the table, deleting, the exports
// and their failures, the question on closing and the hidden-velocity mode.
#include "form_fixture.h"

#include "model/log_export.h"
#include "ui/form/exports/DocumentExport.h"

#include <golden_readings.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Row = std::vector<std::string>;
using ProtocolPageTest = FormTest;

// A row of the log's table: the position, its golden readings in the table's column order, and
// the enclosed mass.
Row LoggedRow(int position, const std::string& mass, std::string_view locale = "en") {
    // The golden strings already carry the locale's separator, but the mass does not come from
    // them, so the caller must spell it to match: "5.37" with "en", "5,37" with "de". Edit4 goes
    // before Edit3 because the table shows the frequency before the velocity; that puts the
    // velocity at index 4, where the hidden-velocity test looks for it.
    const golden::Readings& readings = golden::At(position, locale);
    return {std::to_string(position),    std::string(readings.Edit1), std::string(readings.Edit2),
            std::string(readings.Edit4), std::string(readings.Edit3), mass};
}

// Walks one log through its whole life, and each step builds on the rows the previous one left.
// The order therefore matters: 18, 30 and 29 are recorded, 18 is recorded again, then 29 is
// deleted, and the two rows left serve the "delete all" question.
TEST_F(ProtocolPageTest, RecordsReplacesAndDeletesRows) {
    form->RecordButtonClick(); // position 18, where the program starts
    EXPECT_EQ(logTable.rows, (std::vector<Row>{LoggedRow(18, "4.11")}));
    EXPECT_EQ(logTable.selected, 0) << "the new row is selected";
    // The noun follows the count: "1 Messwert" here, "2 Messwerte" after the second recording.
    EXPECT_EQ(window.announced.back(),
              "Position 18 von 57 ins Messprotokoll übernommen, 1 Messwert.");
    EXPECT_EQ(recordButton.caption, "Übernommen (1)") << "seen as well as heard";

    stepTo(30);
    EXPECT_EQ(recordButton.caption, "Messwert übernehmen") << "until the telescope moves";
    form->FormKeyDown("UpDown1", "m", {});
    EXPECT_EQ(window.announced.back(),
              "Position 30 von 57 ins Messprotokoll übernommen, 2 Messwerte.");
    EXPECT_EQ(recordButton.caption, "Übernommen (2)");
    form->FormKeyDown("UpDown1", "x", {}); // other keys record nothing
    stepTo(29);
    // The capital letter must record as well; row 29 in the table below exists only because of
    // this key press.
    form->FormKeyDown("UpDown1", "M", {});
    record(18); // again: its row is replaced, not added
    // Rows stand in the log's own order, not in the order of recording: 18 was recorded first and
    // last, yet it is the bottom row. The selection follows the recorded row there, to index 2.
    EXPECT_EQ(logTable.rows, (std::vector<Row>{LoggedRow(30, "0.05"), LoggedRow(29, "0.00"),
                                               LoggedRow(18, "4.11")}));
    EXPECT_EQ(logTable.selected, 2);

    // Row 1 is position 29. Once it is gone, position 18 moves up from index 2 to index 1, and the
    // selection stays at index 1.
    logTable.Select(1);
    page().DeleteRowButtonClick();
    ASSERT_EQ(logTable.rows.size(), 2U);
    EXPECT_EQ(logTable.rows[1][0], "18");
    EXPECT_EQ(logTable.selected, 1) << "the next row moves into the selection";
    logTable.Select(-1);
    page().DeleteRowButtonClick(); // nothing selected: nothing deleted
    EXPECT_EQ(logTable.rows.size(), 2U);

    // Answers are indexes into the question's list of captions, so 1 picks "Abbrechen" and 0 picks
    // "Alle löschen". The fake needs them before the click, because it answers while the click is
    // being handled.
    dialogs.answers = {1}; // "Abbrechen"
    page().DeleteAllButtonClick();
    ASSERT_EQ(dialogs.questions.size(), 1U);
    EXPECT_EQ(dialogs.questions[0].Answers,
              (std::vector<std::string>{"Alle löschen", "Abbrechen"}));
    EXPECT_EQ(dialogs.questions[0].DefaultAnswer, 1) << "deleting everything is never the default";
    EXPECT_EQ(logTable.rows.size(), 2U);
    dialogs.answers = {0};
    page().DeleteAllButtonClick();
    EXPECT_TRUE(logTable.rows.empty());
    // The table is only the view. The log behind it is checked too, since a cleared table over a
    // full log would still export its rows.
    EXPECT_TRUE(page().Log().Empty());
}

// The row is recorded with a point and the separator changed afterwards, so the rows already in
// the table have to be written anew; nothing is recorded again in between.
TEST_F(ProtocolPageTest, TheTableFollowsTheLocalesSeparator) {
    record(42);
    form->SetDecimalSeparator(",");
    EXPECT_EQ(logTable.rows, (std::vector<Row>{LoggedRow(42, "5,37", "de")}));
}

TEST_F(ProtocolPageTest, ProtocolCoversTheMeasurementViewAndZurueckOrEscapeGoBack) {
    // Both ways back run on the same form, so the second pass also shows that the page opens
    // properly after having been closed once.
    for (const bool byEscape : {false, true}) {
        form->ProtocolButtonClick();
        EXPECT_TRUE(protocolPanel.Visible());
        // All four parts have to be inert while the page is open, hence the "and" here; after
        // closing, not one may still be inert, hence the "or" in the opposite check.
        EXPECT_TRUE(groupBox1.inert && groupBox2.inert && groupBox3.inert && paintBox1.inert)
            << "nothing beneath the page can be reached";
        // Focus moves into the page on opening and returns to the up-down control on closing, so
        // keyboard users never stand on a control that is covered.
        EXPECT_EQ(board.focused, &logTable);
        EXPECT_GT(chartPaintBox.painter.runs, 0) << "the chart is drawn";
        if (byEscape)
            form->FormEscapeKey();
        else
            form->ProtocolBackButtonClick();
        EXPECT_FALSE(protocolPanel.Visible());
        EXPECT_FALSE(groupBox1.inert || groupBox2.inert || groupBox3.inert || paintBox1.inert);
        EXPECT_EQ(board.focused, &upDown);
    }
    form->FormEscapeKey(); // on the measurement view Escape does nothing
    EXPECT_FALSE(protocolPanel.Visible());
    EXPECT_EQ(board.focused, &upDown);
}

// Which row is selected right after the page opens, so that Delete works at once.
struct OpeningCase {
    // Becomes the last part of the test's name through the generator given at the instantiation,
    // so it may hold only letters, digits and underscores and must be unique within the suite.
    const char* name;
    std::vector<int> recorded;
    int currentPosition;
    int selectedRow; // -1: none
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when it prints the
// parameter; without it, it would fall back to dumping the struct's bytes.
void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << c.name;
}

class OpeningTheLog : public FormTest, public testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTheLog, SelectsTheCurrentPositionsRowOrElseTheFirst) {
    for (const int position : GetParam().recorded)
        record(position);
    // Recording moves the telescope to the recorded position, so the current position has to be
    // set after the loop. Otherwise the last recorded one would always be the current one.
    stepTo(GetParam().currentPosition);
    logTable.Select(-1); // as a table that was filled anew has no selection
    form->ProtocolButtonClick();
    EXPECT_EQ(logTable.selected, GetParam().selectedRow);
    EXPECT_EQ(board.focused, &logTable);
    // An empty log ends the case here: there is no row to delete, and with a size of 0 the
    // unsigned "before - 1" below would wrap around to a huge number.
    if (GetParam().selectedRow < 0)
        return;
    const std::size_t before = page().Log().Size();
    page().DeleteRowButtonClick();
    EXPECT_EQ(page().Log().Size(), before - 1) << "Delete works at once";
}

// Rows are sorted by distance: 30 (-0.67 kpc), 29 (0), 18 (7.36 kpc).
INSTANTIATE_TEST_SUITE_P(
    Logs, OpeningTheLog,
    testing::Values(OpeningCase{"CurrentPositionRecorded", {18, 29, 30}, 29, 1},
                    OpeningCase{"CurrentPositionNotRecorded", {18, 29, 30}, 40, 0},
                    OpeningCase{"EmptyLog", {}, 18, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the single undo level through its three endings: used after one row was deleted, used
// after all were deleted, and dropped because something else was recorded.
TEST_F(ProtocolPageTest, ADeletionCanBeTakenBackUntilTheLogChangesAgain) {
    for (const int position : {10, 20, 30})
        record(position);
    form->ProtocolButtonClick();
    EXPECT_FALSE(undoButton.enabled) << "nothing deleted yet";
    logTable.Select(1);
    page().DeleteRowButtonClick();
    ASSERT_EQ(page().Log().Size(), 2U);
    EXPECT_TRUE(undoButton.enabled);
    // The return value tells whether the form took the key. Ctrl+Z is taken and restores the row;
    // the same letter without Ctrl is refused at the end of this test.
    EXPECT_TRUE(form->FormKeyDown("", "z", {false, true, false, false})); // Ctrl+Z
    EXPECT_EQ(page().Log().Size(), 3U);
    EXPECT_FALSE(undoButton.enabled) << "one level only";

    dialogs.answers = {0}; // "Alle löschen"
    page().DeleteAllButtonClick();
    ASSERT_TRUE(page().Log().Empty());
    page().UndoButtonClick();
    EXPECT_EQ(page().Log().Size(), 3U) << "all rows back";

    // Relies on a row being selected after the undo. The count then goes from 3 to 2 and, with
    // position 40 recorded, back to 3; had nothing been selected, it would be 4 below.
    page().DeleteRowButtonClick();
    record(40); // the log changed otherwise: the deletion stays
    EXPECT_FALSE(undoButton.enabled);
    page().UndoButtonClick();
    EXPECT_EQ(page().Log().Size(), 3U);
    EXPECT_FALSE(form->FormKeyDown("", "z", {})) << "z alone is a letter";
}

// A deletion changes the table out of a screen reader's sight: each is said, with what is left.
TEST_F(ProtocolPageTest, DeletingAndUndoingAreHeard) {
    for (const int position : {10, 20, 30})
        record(position);
    form->ProtocolButtonClick();
    logTable.Select(1);
    // The position is read before the click, because afterwards another row stands at index 1.
    const std::string deleted = logTable.rows[1][0];
    page().DeleteRowButtonClick();
    EXPECT_EQ(window.announced.back(),
              "Messwert bei Position " + deleted + " von 57 gelöscht. 2 Messwerte im Protokoll.");
    page().UndoButtonClick();
    EXPECT_EQ(window.announced.back(), "Löschen rückgängig gemacht. 3 Messwerte im Protokoll.");

    // A count is compared rather than the last text, since a repeated announcement could have the
    // same words as the one before it.
    const auto heard = window.announced.size();
    dialogs.answers = {1}; // "Abbrechen"
    page().DeleteAllButtonClick();
    EXPECT_EQ(window.announced.size(), heard) << "nothing deleted, nothing said";
    dialogs.answers = {0};
    page().DeleteAllButtonClick();
    EXPECT_EQ(window.announced.back(), "Alle Messwerte gelöscht. Rückgängig holt sie zurück.");
    page().UndoButtonClick();
    EXPECT_EQ(window.announced.back(), "Löschen rückgängig gemacht. 3 Messwerte im Protokoll.");

    logTable.Select(0);
    // Each deletion leaves a neighbouring row selected, so one Select is enough for all three: two
    // here, which leave one row, and the last one further down.
    for (int i = 0; i < 2; ++i)
        page().DeleteRowButtonClick();
    // Cutting at the first ". " drops the sentence that names the deleted position, so that only
    // the wording of what is left is compared: the singular for one row and a sentence of its own
    // for none.
    EXPECT_EQ(window.announced.back().substr(window.announced.back().find(". ")),
              ". 1 Messwert im Protokoll.");
    page().DeleteRowButtonClick();
    EXPECT_EQ(window.announced.back().substr(window.announced.back().find(". ")),
              ". Das Protokoll ist leer.");
}

TEST_F(ProtocolPageTest, TheKeplerLineWaitsForTheFirstRow) {
    form->ProtocolButtonClick();
    // The pointer to member names which switch of the chart's mode is to be set. The switch stays
    // on while the log is empty; only the line itself is held back until there is a row.
    page().ChangeChartView(&pages::LogMode::Kepler, true);
    EXPECT_FALSE(chartPaintBox.painter.HasText("Kepler-Erwartung")) << "nothing to compare with";
    // Recorded while the page is open and without touching the switch again, so the recording
    // itself has to redraw the chart.
    record(20);
    EXPECT_TRUE(chartPaintBox.painter.HasText("Kepler-Erwartung"));
}

TEST_F(ProtocolPageTest, TheChartIsDrawnOnlyWhileThePageIsShownAndAgainAtANewSize) {
    // Later counts are taken relative to this one, so the test does not depend on how often the
    // chart was painted while the form was set up.
    const int closed = chartPaintBox.painter.runs;
    form->RecordButtonClick();
    form->FormResize();
    EXPECT_EQ(chartPaintBox.painter.runs, closed) << "nobody sees the chart yet";
    form->ProtocolButtonClick();
    const int opened = chartPaintBox.painter.runs;
    // Exactly one more run: opening draws the chart once, and the recording and resizing done
    // while the page was closed are not made up for with extra runs.
    EXPECT_EQ(opened, closed + 1);
    form->FormResize();
    EXPECT_EQ(chartPaintBox.painter.runs, opened + 1);
}

struct LocaleCase {
    const char* name;
    const char* separator;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.name;
}

class ProtocolExport : public FormTest, public testing::WithParamInterface<LocaleCase> {
protected:
    // The override replaces the fixture's own SetUp, so that one is called first. Each test then
    // starts with two rows not yet exported, under the case's separator.
    void SetUp() override {
        FormTest::SetUp();
        form->SetDecimalSeparator(GetParam().separator);
        record(18);
        record(40);
    }
};

TEST_P(ProtocolExport, KopierenPutsTheTableOnTheClipboard) {
    page().CopyButtonClick();
    EXPECT_EQ(clipboard.text, model::ClipboardText(page().Log(), {GetParam().separator, true}));
    // The expected text above comes from the model's own formatter, so a wrong separator there
    // could go unnoticed. This literal, "2.75" or "2,75", pins it independently.
    EXPECT_NE(clipboard.text.find(std::string("2") + GetParam().separator + "75"),
              std::string::npos);
    EXPECT_TRUE(form->HasUnexportedRows()) << "the clipboard is gone when the program ends";
}

TEST_P(ProtocolExport, SpeichernWritesTheCsvAndClosingAsksNothingAfterwards) {
    page().SaveCsvButtonClick();
    ASSERT_EQ(dialogs.saveRequests.size(), 1U);
    EXPECT_EQ(dialogs.saveRequests[0].SuggestedName, "messprotokoll.csv");
    // Reading with "at" throws when nothing was written under the chosen path, so a missing file
    // fails the test instead of comparing as empty text.
    EXPECT_EQ(writer.files.at(*dialogs.savePath),
              model::CsvText(page().Log(), {GetParam().separator, true}));
    EXPECT_FALSE(form->HasUnexportedRows());

    // The save has marked the rows as exported, so the request to close goes through without the
    // question that unsaved rows would bring up.
    form->Button2Click();
    EXPECT_TRUE(window.closed);
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_P(ProtocolExport, AFileThatExistsIsReplacedOnlyWhenTheUserSaysSo) {
    // The fake writer's map stands for the disk: an entry under the chosen path is what makes the
    // file exist already.
    writer.files[*dialogs.savePath] = "the class's earlier file";
    dialogs.answers = {1}; // "Abbrechen"
    page().SaveCsvButtonClick();
    ASSERT_EQ(dialogs.questions.size(), 1U);
    EXPECT_NE(dialogs.questions[0].Text.find("„messprotokoll.csv“ gibt es schon"),
              std::string::npos);
    EXPECT_EQ(dialogs.questions[0].DefaultAnswer, 1);
    EXPECT_EQ(writer.files.at(*dialogs.savePath), "the class's earlier file");
    EXPECT_TRUE(form->HasUnexportedRows());

    // The refusal is not remembered. The second save comes upon the same old file and needs an
    // answer of its own before it may replace it.
    dialogs.answers = {0}; // "Ersetzen"
    page().SaveCsvButtonClick();
    EXPECT_EQ(writer.files.at(*dialogs.savePath),
              model::CsvText(page().Log(), {GetParam().separator, true}));
    EXPECT_FALSE(form->HasUnexportedRows());
}

INSTANTIATE_TEST_SUITE_P(Locales, ProtocolExport,
                         testing::Values(LocaleCase{"English", "."}, LocaleCase{"German", ","}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WriteFailure {
    vcl::TWriteProblem problem;
    // A part of the sentence expected for this problem, long enough to tell the problems apart;
    // the parts common to all failures are checked in the test itself.
    const char* told;
    // Only a file that was replaced and then read back wrong is not the old one any more.
    bool oldFileKept = true;
    // The system's words, on a line of their own, only where the program has no sentence.
    bool systemWordsShown = false;
};

// A scoped enum has no stream output of its own, so the problem is printed as its number.
void PrintTo(const WriteFailure& f, std::ostream* os) {
    *os << static_cast<int>(f.problem);
}

class ProtocolWriteFailure : public FormTest, public testing::WithParamInterface<WriteFailure> {};

TEST_P(ProtocolWriteFailure, IsToldInGermanAndTheRowsAreKept) {
    record(18);
    record(19);
    writer.files[*dialogs.savePath] = "the class's earlier file";
    writer.failWith = GetParam().problem;
    // The old file makes the page ask first. Without this consent the save would stop at the
    // question and never reach the failing writer.
    dialogs.answers = {0}; // replace it
    page().SaveCsvButtonClick();

    ASSERT_EQ(dialogs.told.size(), 1U);
    EXPECT_EQ(dialogs.told[0].first, "Speichern fehlgeschlagen");
    const std::string& text = dialogs.told[0].second;
    EXPECT_NE(text.find("„messprotokoll.csv“ konnte nicht gespeichert werden"), std::string::npos)
        << text;
    EXPECT_NE(text.find(GetParam().told), std::string::npos) << text;
    // Comparing the two truth values checks both directions: the sentence has to be there when the
    // old file was kept and must be absent when it was not. The check for the system's words works
    // the same way.
    EXPECT_EQ(text.find("Die vorhandene Datei ist unverändert.") != std::string::npos,
              GetParam().oldFileKept)
        << text;
    EXPECT_NE(text.find("Die Messwerte bleiben im Protokoll erhalten."), std::string::npos) << text;
    EXPECT_EQ(text.find("Eingabe-/Ausgabefehler") != std::string::npos, GetParam().systemWordsShown)
        << text;
    if (GetParam().systemWordsShown) {
        EXPECT_NE(text.find("\n\nMeldung des Systems: „Eingabe-/Ausgabefehler“"), std::string::npos)
            << text;
    }
    EXPECT_EQ(logTable.rows.size(), 2U);
    EXPECT_TRUE(form->HasUnexportedRows());
    // After WrittenWrong the old content is already gone, so there is nothing to compare in that
    // case.
    if (GetParam().oldFileKept) {
        EXPECT_EQ(writer.files.at(*dialogs.savePath), "the class's earlier file");
    }
}

// Omitted members keep their defaults, which are right for most problems. Other has to spell out
// the first flag, though it is the default, to reach the second one.
INSTANTIATE_TEST_SUITE_P(
    Problems, ProtocolWriteFailure,
    testing::Values(WriteFailure{vcl::TWriteProblem::NotWritable, "In diesen Ordner"},
                    WriteFailure{vcl::TWriteProblem::DiskFull, "Der Datenträger ist voll."},
                    WriteFailure{vcl::TWriteProblem::WrittenWrong, "stimmt beim Nachlesen", false},
                    WriteFailure{vcl::TWriteProblem::IsFolder, "ein Ordner, keine Datei."},
                    WriteFailure{vcl::TWriteProblem::Other, "Das System hat einen Fehler gemeldet.",
                                 true, true}));

// Saving and copying each give a message of their own, hence two, and neither gets as far as the
// writer or the clipboard.
TEST_F(ProtocolPageTest, AnEmptyLogIsToldNotSaved) {
    page().SaveCsvButtonClick();
    page().CopyButtonClick();
    EXPECT_EQ(dialogs.told.size(), 2U);
    EXPECT_EQ(writer.writes, 0);
    EXPECT_TRUE(clipboard.text.empty());
}

// What closing the window does with measurements that were never saved.
struct CloseCase {
    const char* name;
    std::vector<int> answers; // to the close question, then to the replace question, if any
    bool writerFails;
    bool saveDialogCancelled;
    // Closing and writing are expected separately, because "Verwerfen" closes without a file,
    // while a full disk or a cancelled dialog gives neither: a save that did not succeed must keep
    // the window open.
    bool closes;
    bool written;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class ClosingWithUnsavedRows : public FormTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingWithUnsavedRows, AsksAndDoesWhatTheAnswerSays) {
    const CloseCase& c = GetParam();
    record(18);
    writer.failWith = c.writerFails ? vcl::TWriteProblem::DiskFull : vcl::TWriteProblem::None;
    // An empty path is how the fake save dialog reports that the user cancelled it.
    if (c.saveDialogCancelled)
        dialogs.savePath.reset();
    dialogs.answers.assign(c.answers.begin(), c.answers.end());

    form->Button2Click();

    ASSERT_GE(dialogs.questions.size(), 1U);
    EXPECT_EQ(dialogs.questions[0].Answers,
              (std::vector<std::string>{"Speichern", "Verwerfen", "Abbrechen"}));
    EXPECT_EQ(dialogs.questions[0].CancelAnswer, 2);
    EXPECT_EQ(window.closed, c.closes);
    // With the dialog cancelled there is no path to look up, so "x" stands in as a key under which
    // nothing is ever written, and the count is 0.
    EXPECT_EQ(writer.files.count(dialogs.savePath.value_or("x")) > 0, c.written);
    EXPECT_EQ(page().Log().Size(), 1U) << "nothing is lost on the way";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClosingWithUnsavedRows,
    testing::Values(CloseCase{"Abbrechen", {2}, false, false, false, false},
                    CloseCase{"Verwerfen", {1}, false, false, true, false},
                    CloseCase{"Speichern", {0}, false, false, true, true},
                    CloseCase{"SpeichernButTheDiskIsFull", {0}, true, false, false, false},
                    CloseCase{"SpeichernButTheDialogIsCancelled", {0}, false, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtocolPageTest, ClosingWithoutMeasurementsAsksNothing) {
    form->Button2Click();
    EXPECT_TRUE(window.closed);
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(ProtocolPageTest, AnswersThatComeLaterStillCloseOrKeepTheWindow) {
    // A page's dialog cannot block: the answer arrives after the close request has returned.
    dialogs.deferAnswers = true;
    record(18);
    form->Button2Click();
    EXPECT_FALSE(window.closed);
    ASSERT_EQ(dialogs.pending.size(), 1U);
    dialogs.AnswerPending(2); // "Abbrechen"
    EXPECT_FALSE(window.closed);

    // "Abbrechen" ends that request only; a new one has to ask again, and its answer then closes
    // the window.
    form->Button2Click();
    dialogs.AnswerPending(1); // "Verwerfen"
    EXPECT_TRUE(window.closed);
}

// The hidden velocity could leak out in many places, so one run checks the field, the table, the
// announcement, the clipboard, the file and the chart before the box is cleared again.
TEST_F(ProtocolPageTest, VSelbstBerechnenHidesTheVelocityEverywhereUntilCleared) {
    record(18);
    record(40);
    form->ProtocolButtonClick();
    page().SelfComputeCheckBoxClick(true);

    EXPECT_EQ(edit3.Text(), "?");
    // Recording 40 last left the form at that position, which is why its golden frequency is
    // expected here.
    EXPECT_EQ(edit4.Text(), golden::At(40).Edit4) << "the frequency stays: v is computed from it";
    for (const Row& row : logTable.rows)
        EXPECT_EQ(row[4], "?");
    stepTo(19);
    EXPECT_EQ(edit3.Text(), "?") << "a step keeps it hidden";
    EXPECT_EQ(window.announced.back().find("Rotationsgeschwindigkeit"), std::string::npos)
        << "nor does a screen reader hear it: " << window.announced.back();
    page().CopyButtonClick();
    EXPECT_EQ(clipboard.text.find(model::VelocityHeader), std::string::npos)
        << "only the students' own column";
    EXPECT_EQ(clipboard.text.find("155"), std::string::npos);
    page().SaveCsvButtonClick();
    EXPECT_EQ(writer.files.at(*dialogs.savePath).find("155"), std::string::npos);
    EXPECT_TRUE(chartPaintBox.painter.HasText("ausgeblendet"));
    // Markers are drawn as ellipses, so none may appear among the recorded shapes; even without a
    // number, a point's height would give the velocity away.
    for (const auto& shape : chartPaintBox.painter.shapes)
        EXPECT_NE(shape.kind, fakes::RecordingPainter::Kind::Ellipse) << "no markers";

    // The values come back without any new recording, so hiding changes only what is shown and
    // exported, not what the log holds. The field shows 152 because the telescope has meanwhile
    // moved to 19.
    page().SelfComputeCheckBoxClick(false);
    EXPECT_EQ(edit3.Text(), "152");
    EXPECT_EQ(logTable.rows[1][4], "155");
    EXPECT_FALSE(chartPaintBox.painter.HasText("ausgeblendet"));
}

TEST_F(ProtocolPageTest, TheChartIsSavedAsAPictureAtTwiceItsSize) {
    page().SaveChartButtonClick();
    ASSERT_EQ(dialogs.saveRequests.size(), 1U);
    EXPECT_EQ(dialogs.saveRequests[0].SuggestedName, "rotationskurve.png");
    // The chart measures 453 by 480, so twice its size is 906 by 960; the resolution doubles with
    // it from 96 to 192 dpi, which keeps the picture's physical size. The page is never opened
    // here, so saving has to draw the chart by itself.
    EXPECT_EQ(writer.files.at(*dialogs.savePath), "PNG 906x960 at 192 dpi");
    EXPECT_EQ(chartPaintBox.painter.scale, 2);
}

TEST_F(ProtocolPageTest, PrintsTheLogAsThePageShowsIt) {
    record(18);
    record(40);
    form->ProtocolButtonClick();
    page().SelfComputeCheckBoxClick(true);
    dialogs.answers = {ProtocolPage::PrintLogSheet};
    page().PrintButtonClick();

    ASSERT_EQ(printer.printed.size(), 1U);
    const Worksheet& sheet = printer.printed[0];
    EXPECT_EQ(sheet.Title, "Rotationskurve von NGC3198 – Messprotokoll");
    // Each cell is looked for with its brackets, as ">18</td>", so that a short text such as "?"
    // or "18" cannot be found by chance inside another one.
    for (const Row& row : logTable.rows)
        for (const std::string& text : row)
            EXPECT_NE(sheet.Html.find(">" + text + "</td>"), std::string::npos) << text;
    EXPECT_EQ(sheet.Html.find(">155</td>"), std::string::npos)
        << "the hidden velocity stays hidden";
    // Without any titles the loop below would check nothing and still pass.
    ASSERT_FALSE(logTable.titles.empty());
    // A title with a line break is matched up to the break only: "a\nb" is looked for as ">a<br>",
    // a plain "a" as ">a</th>".
    for (const std::string& title : logTable.titles)
        EXPECT_NE(sheet.Html.find(">" + EscapedHtml(title).substr(0, title.find('\n')) +
                                  (title.find('\n') == std::string::npos ? "</th>" : "<br>")),
                  std::string::npos)
            << "the page's column title " << title;
    EXPECT_EQ(sheet.Pictures.at(0).Image.Width(), 453 * 4) << "drawn at print resolution";
    EXPECT_EQ(chartPaintBox.painter.scale, ProtocolPage::ChartPrintScale);
    EXPECT_TRUE(chartPaintBox.painter.HasText("ausgeblendet")) << "the chart as the page shows it";
    EXPECT_TRUE(dialogs.told.empty());
}

TEST_F(ProtocolPageTest, PrintingTellsAnEmptyLogOrAFailureButNotACancel) {
    form->ProtocolButtonClick();
    page().PrintButtonClick();
    EXPECT_TRUE(printer.printed.empty());
    ASSERT_EQ(dialogs.told.size(), 1U);
    EXPECT_EQ(dialogs.told[0].first, "Drucken");
    EXPECT_NE(dialogs.told[0].second.find("noch leer"), std::string::npos);
    EXPECT_TRUE(dialogs.questions.empty()) << "nothing to choose from";

    record(18);
    // One answer for each of the three print clicks that follow, used up in this order.
    dialogs.answers = {ProtocolPage::PrintNothing, ProtocolPage::PrintLogSheet,
                       ProtocolPage::PrintTaskSheet};
    page().PrintButtonClick();
    ASSERT_EQ(dialogs.questions.size(), 1U);
    EXPECT_EQ(dialogs.questions[0].Answers,
              (std::vector<std::string>{"Messprotokoll", "Arbeitsblatt", "Abbrechen"}));
    EXPECT_EQ(dialogs.questions[0].CancelAnswer, ProtocolPage::PrintNothing);
    EXPECT_TRUE(printer.printed.empty()) << "the question's Abbrechen prints nothing";
    printer.result = {vcl::TPrintOutcome::Cancelled, {}};
    page().PrintButtonClick();
    // Still the one message from the empty log: a cancelled print is the user's own choice and is
    // not reported.
    EXPECT_EQ(dialogs.told.size(), 1U);
    printer.result = {vcl::TPrintOutcome::Failed, "der Drucker ist nicht bereit"};
    page().PrintButtonClick();
    ASSERT_EQ(dialogs.told.size(), 2U);
    EXPECT_EQ(dialogs.told[1].first, "Drucken fehlgeschlagen");
    // Searching backwards from position 0 can match only at the very start, so this means "begins
    // with"; further sentences may follow.
    EXPECT_EQ(dialogs.told[1].second.rfind("Das Arbeitsblatt konnte nicht gedruckt werden "
                                           "(der Drucker ist nicht bereit).",
                                           0),
              0U)
        << dialogs.told[1].second;
    // Both the cancelled and the failed job reached the printer; only the answer "Abbrechen" kept
    // a sheet from being handed over.
    EXPECT_EQ(printer.printed.size(), 2U);
}

// The task's sheet in the students' mode: their own values, empty columns to compute in, and
// nothing of the program's velocities until "Prüfen" judges what they entered.
TEST_F(ProtocolPageTest, TheTaskSheetShowsOwnValuesOnlyAndAfterPruefenTheVerdicts) {
    form->SetDecimalSeparator(",");
    record(18);
    record(40);
    form->ProtocolButtonClick();
    page().SelfComputeCheckBoxClick(true);
    // The log sorts by distance, so the row of position 40 is looked up instead of assumed.
    const int row40 = logTable.rows[0][0] == "40" ? 0 : 1;
    page().LogTableCellEdited(row40, "-150");

    // Sets the answer anew for each print and returns the sheet by value. The copy matters: the
    // next print adds to the list, and a reference into it might no longer be valid.
    const auto printTaskSheet = [this] {
        dialogs.answers = {ProtocolPage::PrintTaskSheet};
        page().PrintButtonClick();
        return printer.printed.back();
    };
    const Worksheet before = printTaskSheet();
    EXPECT_EQ(before.Title, "Rotationskurve von NGC3198 – Arbeitsblatt");
    for (const char* shown : {"1420,406 MHz", "sin 70° = 0,94", "D = 9,2 Mpc", "Δf = f − f₀",
                              ">-150</td>", ">Δf in<br>MHz</th>"})
        EXPECT_NE(before.Html.find(shown), std::string::npos) << shown;
    for (const int position : {18, 40}) {
        const std::string velocity(golden::At(position, "de").Edit3);
        EXPECT_EQ(before.Html.find(">" + velocity + "</td>"), std::string::npos)
            << "the program's velocity at " << position;
    }
    EXPECT_EQ(before.Html.find("Prüfung"), std::string::npos);
    EXPECT_EQ(before.Pictures.at(0).Image.Width(), 453 * 4) << "the grid at print resolution";

    page().CheckButtonClick();
    const Worksheet after = printTaskSheet();
    EXPECT_NE(after.Html.find(">Prüfung</th>"), std::string::npos);
    EXPECT_NE(after.Html.find("Prüfung: " + model::ScoreText(page().Log())), std::string::npos);
    // Only position 18 is checked now. It has no entry of the student's, so judging the others
    // must not reveal its velocity.
    EXPECT_EQ(after.Html.find(">" + std::string(golden::At(18, "de").Edit3) + "</td>"),
              std::string::npos)
        << "a row without an own value stays hidden after Prüfen too";
}

// The empty plot says how to fill the log, and only while the log is empty: not once rows are
// there and "Prüfen" shows the points of some, nor on the task sheet's grid to plot by hand.
TEST_F(ProtocolPageTest, TheEmptyPlotsNoteSpeaksOfAnEmptyLogOnly) {
    constexpr const char* Note = "Noch keine Messwerte";
    form->ProtocolButtonClick();
    EXPECT_TRUE(chartPaintBox.painter.HasText(Note)) << "an empty log";
    form->ProtocolBackButtonClick();
    record(18);
    record(40);
    form->ProtocolButtonClick();
    EXPECT_FALSE(chartPaintBox.painter.HasText(Note));
    page().SelfComputeCheckBoxClick(true);
    page().CheckButtonClick();
    EXPECT_FALSE(chartPaintBox.painter.HasText(Note)) << "after Prüfen, with rows";
    // With an own value entered, the check has a point to show, unlike the first check, where rows
    // existed but no entry had been made.
    page().LogTableCellEdited(0, "150");
    page().CheckButtonClick();
    EXPECT_FALSE(chartPaintBox.painter.HasText(Note)) << "after Prüfen, with an own value";

    dialogs.answers = {ProtocolPage::PrintTaskSheet};
    page().PrintButtonClick();
    ASSERT_EQ(printer.printed.size(), 1U);
    // Confirms that the painter now holds the printed grid and not the page's chart; otherwise the
    // two missing texts below would prove nothing about the sheet.
    EXPECT_EQ(chartPaintBox.painter.scale, ProtocolPage::ChartPrintScale) << "the grid was drawn";
    EXPECT_FALSE(chartPaintBox.painter.HasText(Note)) << "the task sheet's empty grid";
    EXPECT_FALSE(chartPaintBox.painter.HasText("ausgeblendet"));
}

TEST_F(ProtocolPageTest, APdfFileThatIsNotWholeIsToldAsAFailedSave) {
    record(18);
    const vcl::TWriteResult full{vcl::TWriteProblem::DiskFull, {}};
    // The print fails, but the result also carries a file name and a write problem. Those decide
    // the message: it speaks of a failed save, not of a failed print.
    printer.result = {vcl::TPrintOutcome::Failed, {}, "arbeitsblatt.pdf", full};
    dialogs.answers = {ProtocolPage::PrintLogSheet};
    page().PrintButtonClick();
    ASSERT_EQ(dialogs.told.size(), 1U);
    EXPECT_EQ(dialogs.told[0].first, "Speichern fehlgeschlagen");
    EXPECT_EQ(dialogs.told[0].second,
              DocumentExport::ProblemText("arbeitsblatt.pdf", full, false,
                                          "Die Messwerte bleiben im Protokoll erhalten."));
    // The full text above is built by the same helper for comparison, so this sentence is checked
    // literally to make sure that the disk's problem is really named.
    EXPECT_NE(dialogs.told[0].second.find("Der Datenträger ist voll."), std::string::npos);
}

} // namespace
