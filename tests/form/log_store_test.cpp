// The log kept in the store after every change and offered back at the next start, one entry
// per window, and "Öffnen…", over fake services.
#include "form_fixture.h"

#include "model/log_export.h"
#include "model/log_store_text.h"
#include "ui/form/InputRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LogStoreTest = FormTest;

// The log keeps its newest row first, so the lists expected here run against the order of
// recording: record(18) followed by record(30) gives {30, 18}.
std::vector<int> Positions(const model::MeasurementLog& log) {
    std::vector<int> positions;
    for (const model::LogRow& row : log.Rows())
        positions.push_back(row.Position);
    return positions;
}

// An empty result can mean that nothing is stored or that the stored text has no rows, so tests
// that care about the difference look at store.text itself. The parse is checked with EXPECT
// because an ASSERT macro cannot be used in a function that returns a value.
std::vector<int> StoredPositions(const fakes::Store& store) {
    if (!store.text)
        return {};
    const model::LogImport read = model::ReadStoreText(*store.text);
    EXPECT_TRUE(read.Ok()) << read.Problem;
    std::vector<int> positions;
    for (const model::LogRow& row : read.Rows)
        positions.push_back(row.Position);
    return positions;
}

TEST_F(LogStoreTest, EveryChangeIsStoredAtOnceAndASavedOrEmptyLogLeavesNothing) {
    record(18);
    EXPECT_EQ(StoredPositions(store), std::vector<int>{18});
    record(30);
    EXPECT_EQ(StoredPositions(store), (std::vector<int>{30, 18}));
    // Row 0 is the newest row, position 30, so deleting it must leave {18} in the store.
    logTable.Select(0);
    page().DeleteRowButtonClick();
    EXPECT_EQ(StoredPositions(store), std::vector<int>{18});

    page().SaveCsvButtonClick();
    EXPECT_FALSE(store.text) << "a file holds every row now";
    // One new row brings the whole log back into the store, the row already saved included. That
    // is why two rows are read back: index 0 is position 40, not yet in a file, and index 1 is
    // position 18 with its saved mark.
    record(40);
    ASSERT_TRUE(store.text);
    const model::LogImport read = model::ReadStoreText(*store.text);
    ASSERT_EQ(read.Rows.size(), 2U);
    EXPECT_TRUE(read.Rows[1].Exported) << "position 18 is in the file";
    EXPECT_FALSE(read.Rows[0].Exported);

    // The fake dialog takes its answers from this list, by index. Answer 0 goes through with the
    // deletion, and an empty log leaves no text behind.
    dialogs.answers = {0};
    page().DeleteAllButtonClick();
    EXPECT_FALSE(store.text);
}

// Two failures in a row give one message. The write that works in between arms the message again,
// so the failure at position 21 is the second one told.
TEST_F(LogStoreTest, AFailedWriteIsToldOnceUntilOneWorksAgain) {
    store.failWith = vcl::TWriteProblem::DiskFull;
    record(18);
    record(19);
    ASSERT_EQ(dialogs.told.size(), 1U);
    EXPECT_NE(dialogs.told[0].second.find("Datenträger ist voll"), std::string::npos);
    store.failWith = vcl::TWriteProblem::None;
    record(20);
    // Positions 18 and 19 failed to be written when they were recorded, yet they are here now: a
    // write carries the whole log and not just the latest change, so one success makes up for the
    // failures before it.
    EXPECT_EQ(StoredPositions(store), (std::vector<int>{20, 19, 18}));
    store.failWith = vcl::TWriteProblem::NotWritable;
    record(21);
    EXPECT_EQ(dialogs.told.size(), 2U);
    EXPECT_EQ(StoredPositions(store), (std::vector<int>{20, 19, 18})) << "the last store stays";
}

// A second start of the program over the store the first one left.
class RestartTest : public LogStoreTest {
protected:
    void restart() {
        // The store stays as the first run left it, its entry an orphan now; the form and its
        // questions are new.
        store.WindowGone();
        // The old form goes before the fakes are emptied, and SetUp comes last because it makes
        // the form that the tests use after this. Googletest itself runs SetUp just once per test,
        // so a second start has to call it by hand.
        form.reset();
        dialogs.questions.clear();
        dialogs.told.clear();
        dialogs.pending.clear();
        // A test that wants to answer its questions later must set this again after each restart.
        dialogs.deferAnswers = false;
        logTable.rows.clear();
        SetUp();
    }
};

TEST_F(RestartTest, TheNextStartOffersTheRowsWithWhatWasSaved) {
    record(18);
    // The save marks position 18 as exported and empties the store. Recording 30 then stores both
    // rows, so the next start is offered three rows of which one is already in a file.
    page().SaveCsvButtonClick();
    record(30);
    record(29);
    restart();
    EXPECT_TRUE(page().Log().Empty()) << "nothing is restored before the question";
    // Answers are indexes into the question's own list, so 0 is "Wiederherstellen" and 1 is
    // "Verwerfen". They must be set before the offer, because the fake answers at once unless
    // deferAnswers is on.
    dialogs.answers = {0};
    form->OfferStoredLog();
    ASSERT_EQ(dialogs.questions.size(), 1U);
    EXPECT_EQ(dialogs.questions[0].Text,
              "Messprotokoll vom 16.12.2026, 10:15 wiederherstellen? Es enthält 3 Messwerte.");
    EXPECT_EQ(dialogs.questions[0].Answers,
              (std::vector<std::string>{"Wiederherstellen", "Verwerfen"}));
    EXPECT_EQ(Positions(page().Log()), (std::vector<int>{30, 29, 18}));
    EXPECT_EQ(logTable.rows.size(), 3U);
    EXPECT_TRUE(page().Log().Rows()[2].Exported) << "position 18 was saved before";
    EXPECT_FALSE(page().Log().Rows()[0].Exported);
    // Positions 30 and 29 came back without a saved mark, so closing must still ask. Had the
    // restore marked them as exported, the window could close and lose them.
    EXPECT_EQ(form->CloseRequested(false), pages::CloseDecision::AskFirst)
        << "the closing question stays right";
    EXPECT_EQ(StoredPositions(store), (std::vector<int>{30, 29, 18}))
        << "in this window's own entry now";
    EXPECT_FALSE(store.left[0]->text) << "the entry it came from is gone";

    // The restored rows were written to the second window's own entry, so this restart turns that
    // entry into left[1], behind the emptied left[0] of the first run.
    restart();
    dialogs.answers = {1};
    form->OfferStoredLog();
    EXPECT_TRUE(page().Log().Empty());
    ASSERT_EQ(store.left.size(), 2U);
    EXPECT_FALSE(store.left[1]->text) << "dropped for good";
    EXPECT_FALSE(store.text);
    // The count stays at the one question asked since the restart, which shows that a dropped
    // entry is not offered a second time.
    form->OfferStoredLog();
    EXPECT_EQ(dialogs.questions.size(), 1U) << "nothing left to offer";
}

// The name field as the student uses it: typed, then delivered as the editions deliver it.
TEST_F(RestartTest, TheStudentsNameGoesWithTheLogToTheStoreTheFileAndThePaper) {
    // The typed name has blanks around it, an equals sign in front, which a spreadsheet would read
    // as the start of a formula, and U+202E, which reverses the text after it. The name that is
    // kept has none of these, while the umlaut and the blank between the two names stay.
    record(18);
    form->ProtocolButtonClick();
    form->FormControlEvent("NameEdit", input::ControlEvent::TextEdited,
                           std::string("  =Jörg \u202EWeiß  "));
    EXPECT_EQ(page().Log().StudentName(), "Jörg Weiß") << "kept as a name may be";
    // No row is recorded between the edit and this check, so the name in the stored text shows
    // that changing the name is itself a change that gets stored.
    ASSERT_TRUE(store.text);
    EXPECT_EQ(model::ReadStoreText(*store.text).StudentName, "Jörg Weiß");

    dialogs.answers = {ProtocolPage::PrintLogSheet};
    page().PrintButtonClick();
    ASSERT_EQ(printer.printed.size(), 1U);
    EXPECT_NE(printer.printed[0].Html.find("Name: Jörg Weiß "), std::string::npos);

    page().SaveCsvButtonClick();
    ASSERT_EQ(dialogs.saveRequests.size(), 1U);
    // The file name spells the student's name in plain letters: ö becomes oe, ß becomes ss and the
    // blank becomes a hyphen.
    EXPECT_EQ(dialogs.saveRequests[0].SuggestedName, "messprotokoll-Joerg-Weiss.csv");
    EXPECT_EQ(model::ReadLogCsv(writer.files.at(*dialogs.savePath)).StudentName, "Jörg Weiß");

    // The save before this emptied the store. Without another row the next start would have
    // nothing to offer, and the name could not come back.
    record(30);
    restart();
    dialogs.answers = {0};
    form->OfferStoredLog();
    EXPECT_EQ(page().Log().StudentName(), "Jörg Weiß");
    EXPECT_EQ(nameEdit.Text(), "Jörg Weiß") << "the field shows whose log came back";

    // A file with a name brings its own; one without clears it, so no one else's name goes
    // into the next save.
    model::MeasurementLog other;
    other.Record(5);
    other.SetStudentName("Anna");
    // The restored log holds position 30, which is in no file, so opening asks first. Answer 1
    // discards the rows and lets the file replace them.
    dialogs.answers = {1};
    dialogs.openedFile = vcl::TOpenedFile{"anna.csv", model::CsvText(other, {}), {}};
    page().OpenButtonClick();
    EXPECT_EQ(page().Log().StudentName(), "Anna");
    EXPECT_EQ(nameEdit.Text(), "Anna");
    other.SetStudentName("");
    dialogs.openedFile = vcl::TOpenedFile{"ohne.csv", model::CsvText(other, {}), {}};
    page().OpenButtonClick();
    EXPECT_EQ(page().Log().StudentName(), "");
    EXPECT_EQ(nameEdit.Text(), "");
    record(6);
    page().SaveCsvButtonClick();
    // The list of save requests is not cleared by restart(), so the request made before it is
    // still at index 0 and this one is at index 1.
    ASSERT_EQ(dialogs.saveRequests.size(), 2U);
    EXPECT_EQ(dialogs.saveRequests[1].SuggestedName, "messprotokoll.csv");
}

// The store is meant for a window that ended without a decision about its rows. Cancelling leaves
// both the window and the stored text alone; discarding is a decision, so the text goes together
// with the window.
TEST_F(RestartTest, EndingWithoutSavingEmptiesTheStoreAndCancellingKeepsIt) {
    record(18);
    dialogs.answers = {2}; // "Abbrechen"
    form->Button2Click();
    EXPECT_FALSE(window.closed);
    EXPECT_TRUE(store.text);
    dialogs.answers = {1}; // "Verwerfen"
    form->Button2Click();
    EXPECT_TRUE(window.closed);
    EXPECT_FALSE(store.text) << "the next class is not offered this log";
}

TEST_F(RestartTest, ADamagedStoreIsToldAndSetAsideNotDropped) {
    const std::string damaged =
        std::string(model::StoreFirstLine) + ";gespeichert:\nPosition;Unsinn\n";
    // The first line begins as a stored log should, and the second is no heading the reader
    // accepts, so the message must name "Zeile 2".
    const auto left = store.Leave(damaged);
    form->OfferStoredLog();
    EXPECT_TRUE(dialogs.questions.empty());
    ASSERT_EQ(dialogs.told.size(), 1U);
    EXPECT_NE(dialogs.told[0].second.find("Die Sicherung des Messprotokolls ist beschädigt"),
              std::string::npos);
    EXPECT_NE(dialogs.told[0].second.find("Zeile 2"), std::string::npos);
    // The damaged text is kept word for word under setAside while the entry itself is emptied.
    // That way nothing is lost, and the next start does not stumble over the same entry.
    EXPECT_EQ(left->setAside, damaged);
    EXPECT_FALSE(left->text);
    EXPECT_TRUE(page().Log().Empty());
}

// Positions are recorded in the order given, so the last one ends up on top: StoreOf({5, 6}) comes
// back as {6, 5}.
std::string StoreOf(std::initializer_list<int> positions) {
    model::MeasurementLog log;
    for (const int position : positions)
        log.Record(position);
    return model::StoreText(log, {".", true, true, false});
}

// What several windows left, a damaged entry among them: newest first, one question at a time.
TEST_F(RestartTest, EachEntryIsOfferedNewestFirstAndVerwerfenDropsOnlyTheOneItAnswered) {
    // The last argument, the time of writing, decides the order of the offer. The entries are left
    // out of order on purpose: by time they run 3000 (damaged), 2000, 1000, 500, which is neither
    // the order of these calls nor its reverse.
    const auto older = store.Leave(StoreOf({5, 6}), "16.12.2026, 09:00", 1000);
    const auto damaged = store.Leave("Unsinn", "16.12.2026, 11:00", 3000);
    const auto newer = store.Leave(StoreOf({7}), "16.12.2026, 10:00", 2000);
    const auto oldest = store.Leave(StoreOf({8, 9, 10}), "15.12.2026, 08:00", 500);
    // With answers deferred, a question stays pending until AnswerPending is called, so the test
    // can look at the entries between one question and the next.
    dialogs.deferAnswers = true;
    form->OfferStoredLog();
    // The damaged entry is the newest and is met first. It is told and set aside without waiting
    // for an answer, and the offer moves on to the entry of 10:00 in the same call.
    ASSERT_EQ(dialogs.told.size(), 1U);
    EXPECT_EQ(dialogs.told[0].first, "Sicherung beschädigt");
    EXPECT_EQ(damaged->setAside, "Unsinn");
    ASSERT_EQ(dialogs.questions.size(), 1U) << "one question at a time";
    EXPECT_EQ(dialogs.questions[0].Text,
              "Messprotokoll vom 16.12.2026, 10:00 wiederherstellen? Es enthält einen Messwert. "
              "Es warten noch 2 weitere Messprotokolle.")
        << "the damaged one is not counted";

    // Answering brings up the next question at once. Of the two entries that were waiting, the one
    // of 09:00 is now being asked about, so one is left and the sentence changes to the singular.
    dialogs.AnswerPending(1); // "Verwerfen"
    EXPECT_FALSE(newer->text);
    EXPECT_TRUE(older->text) << "only the entry answered is dropped";
    EXPECT_TRUE(page().Log().Empty());
    ASSERT_EQ(dialogs.questions.size(), 2U);
    EXPECT_EQ(dialogs.questions[1].Text,
              "Messprotokoll vom 16.12.2026, 09:00 wiederherstellen? Es enthält 2 Messwerte. "
              "Es wartet noch ein weiteres Messprotokoll.");

    dialogs.AnswerPending(0); // "Wiederherstellen"
    EXPECT_EQ(Positions(page().Log()), (std::vector<int>{6, 5}));
    EXPECT_EQ(StoredPositions(store), (std::vector<int>{6, 5}));
    EXPECT_FALSE(older->text) << "copied into this window's entry";
    EXPECT_EQ(dialogs.questions.size(), 2U) << "a restored entry ends the offer";
    EXPECT_TRUE(dialogs.pending.empty());
    EXPECT_TRUE(oldest->text) << "the rest wait for the next start";

    // Killed again: the one just restored keeps its date, still after the newer ones and
    // before the oldest.
    restart();
    dialogs.deferAnswers = true;
    form->OfferStoredLog();
    ASSERT_EQ(dialogs.questions.size(), 1U);
    EXPECT_NE(dialogs.questions[0].Text.find("2 Messwerte. Es wartet noch ein weiteres"),
              std::string::npos)
        << dialogs.questions[0].Text;
    // After this drop just the entry of 08:00 is left. With none waiting behind it, the question
    // ends after the number of readings.
    dialogs.AnswerPending(1);
    ASSERT_EQ(dialogs.questions.size(), 2U);
    EXPECT_EQ(dialogs.questions[1].Text,
              "Messprotokoll vom 15.12.2026, 08:00 wiederherstellen? Es enthält 3 Messwerte.");
}

// Three entries, two restores, each killed again before it was saved: every question says how
// many wait, a restored entry keeps its first date, and the order holds to the millisecond.
TEST_F(RestartTest, EveryQuestionSaysHowManyWaitAndARestoredEntryKeepsItsDate) {
    // The first two entries show the same minute, so their texts cannot tell them apart. The
    // milliseconds do: the one ending in 100 is offered before the one ending in 099, and the one
    // ending in 000 comes last.
    store.Leave(StoreOf({5}), "17.12.2026, 10:00", 1'766'000'000'100);
    store.Leave(StoreOf({6, 7}), "17.12.2026, 10:00", 1'766'000'000'099);
    store.Leave(StoreOf({8}), "17.12.2026, 09:59", 1'766'000'000'000);
    dialogs.deferAnswers = true;
    form->OfferStoredLog();
    ASSERT_EQ(dialogs.questions.size(), 1U);
    EXPECT_NE(dialogs.questions[0].Text.find("einen Messwert. Es warten noch 2 weitere "
                                             "Messprotokolle."),
              std::string::npos)
        << dialogs.questions[0].Text;
    dialogs.AnswerPending(0);
    EXPECT_EQ(Positions(page().Log()), std::vector<int>{5});
    // The restored rows are written again now but under their first time. With the time of the
    // restore they would move ahead of rows that another window really left later.
    EXPECT_EQ(store.keptWrittenMs, 1'766'000'000'100) << "the restored rows keep their date";

    // Killed again; meanwhile another window left rows a millisecond later.
    restart();
    // Together with the restored entry there are now four, ending in 101, 100, 099 and 000. The
    // first question is about 101 and counts three waiting.
    store.Leave(StoreOf({9, 10, 11}), "17.12.2026, 10:00", 1'766'000'000'101);
    dialogs.deferAnswers = true;
    form->OfferStoredLog();
    ASSERT_EQ(dialogs.questions.size(), 1U);
    EXPECT_NE(dialogs.questions[0].Text.find("3 Messwerte. Es warten noch 3 weitere"),
              std::string::npos)
        << "the later window's first: " << dialogs.questions[0].Text;
    dialogs.AnswerPending(1);
    ASSERT_EQ(dialogs.questions.size(), 2U);
    EXPECT_NE(dialogs.questions[1].Text.find("einen Messwert. Es warten noch 2 weitere"),
              std::string::npos)
        << "the restored one in its place: " << dialogs.questions[1].Text;
    dialogs.AnswerPending(1);
    ASSERT_EQ(dialogs.questions.size(), 3U);
    EXPECT_NE(dialogs.questions[2].Text.find("2 Messwerte. Es wartet noch ein weiteres "
                                             "Messprotokoll."),
              std::string::npos)
        << dialogs.questions[2].Text;
    // The entries ending in 101 and 100 have been dropped, so this restores the one ending in 099.
    // The entry ending in 000 is not asked about and waits for the next start.
    dialogs.AnswerPending(0);
    EXPECT_EQ(store.keptWrittenMs, 1'766'000'000'099);

    restart();
    dialogs.deferAnswers = true;
    form->OfferStoredLog();
    // Two entries are left, 099 with its two readings and 000. The restored one still comes first,
    // which it owes to the time it kept.
    ASSERT_EQ(dialogs.questions.size(), 1U);
    EXPECT_NE(dialogs.questions[0].Text.find("2 Messwerte. Es wartet noch ein weiteres"),
              std::string::npos)
        << dialogs.questions[0].Text;
    dialogs.AnswerPending(1);
    ASSERT_EQ(dialogs.questions.size(), 2U);
    EXPECT_EQ(dialogs.questions[1].Text,
              "Messprotokoll vom 17.12.2026, 09:59 wiederherstellen? Es enthält einen Messwert.");
}

// The restore writes the rows to this window's entry first and drops the entry they came from once
// that has worked. Here the write fails, so the rows show in the log, the user is told, and the
// old entry stays as their stored copy.
TEST_F(RestartTest, ARestoreThatCannotBeWrittenKeepsTheEntryItCameFrom) {
    const auto left = store.Leave(StoreOf({5}));
    store.failWith = vcl::TWriteProblem::DiskFull;
    dialogs.answers = {0};
    form->OfferStoredLog();
    EXPECT_EQ(Positions(page().Log()), std::vector<int>{5});
    ASSERT_EQ(dialogs.told.size(), 1U);
    EXPECT_EQ(dialogs.told[0].first, "Sicherung nicht möglich");
    EXPECT_TRUE(left->text) << "its rows would be only in this window otherwise";
}

TEST_F(RestartTest, AnUnconfirmedDownloadLeavesTheRowsUnsavedAndStored) {
    // This makes the fake writer act like a browser, where a download is started but its end is
    // not reported. The rows therefore keep counting as unsaved, and the store must not be emptied
    // as it is after a confirmed save.
    writer.downloads = true;
    record(18);
    page().SaveCsvButtonClick();
    EXPECT_EQ(writer.files.size(), 1U) << "the download was made";
    EXPECT_TRUE(page().HasUnexportedRows()) << "the browser may still refuse it";
    EXPECT_EQ(StoredPositions(store), std::vector<int>{18});

    // "Ende", "Speichern" (and "Ersetzen" for the fake's file), answered later as a page's
    // dialog answers: the download is made and the program ends, the rows in the store.
    dialogs.deferAnswers = true;
    form->Button2Click();
    dialogs.AnswerPending(0);
    dialogs.AnswerPending(0);
    EXPECT_TRUE(dialogs.pending.empty()) << "no second question";
    // One write is the save from the page, the other the save on the way out. Both go to the same
    // path, which is why the second one has a question about replacing to answer.
    EXPECT_EQ(writer.writes, 2);
    EXPECT_TRUE(window.closed);
    // Closing by "Speichern" normally leaves nothing in the store, but an unconfirmed download may
    // have failed, so the rows are kept for the next start.
    EXPECT_EQ(StoredPositions(store), std::vector<int>{18});
    restart();
    dialogs.answers = {0};
    form->OfferStoredLog();
    EXPECT_EQ(Positions(page().Log()), std::vector<int>{18});
}

// The counterpart of StoreOf for a file. With "." as the separator the fields are divided by
// commas, which the tests that damage a file rely on when they search for "\r\n5,".
std::string SavedCsv(std::initializer_list<int> positions, const std::string& separator) {
    model::MeasurementLog log;
    for (const int position : positions)
        log.Record(position);
    return model::CsvText(log, {separator, true, false, false});
}

TEST_F(LogStoreTest, OpeningReplacesTheLogWithRowsThatCountAsSaved) {
    // The file uses a decimal comma while the form is left at its own setting, so the reader has
    // to take the separator from the file.
    dialogs.openedFile = vcl::TOpenedFile{"alt.csv", SavedCsv({5, 6, 7}, ","), {}};
    page().OpenButtonClick();
    EXPECT_TRUE(dialogs.questions.empty()) << "nothing unsaved to ask about";
    EXPECT_EQ(Positions(page().Log()), (std::vector<int>{7, 6, 5}));
    EXPECT_EQ(logTable.rows.size(), 3U);
    EXPECT_EQ(logTable.selected, 0);
    EXPECT_FALSE(page().HasUnexportedRows());
    EXPECT_FALSE(store.text) << "the file holds them";
}

TEST_F(LogStoreTest, AFileFromElsewhereIsRefusedNamingTheLineAndChangesNothing) {
    // Position 18 is saved before the file is opened, so no question about unsaved rows gets in
    // the way of the refusal.
    record(18);
    page().SaveCsvButtonClick();
    std::string damaged = SavedCsv({5, 6, 7}, ".");
    // The last row's readings are position 5's, not position 4's.
    damaged.replace(damaged.rfind("\r\n5,"), 4, "\r\n4,");
    dialogs.openedFile = vcl::TOpenedFile{"fremd.csv", damaged, {}};
    page().OpenButtonClick();
    ASSERT_EQ(dialogs.told.size(), 1U);
    EXPECT_NE(dialogs.told[0].second.find("„fremd.csv“"), std::string::npos);
    EXPECT_NE(dialogs.told[0].second.find("Zeile 4:"), std::string::npos) << dialogs.told[0].second;
    EXPECT_EQ(Positions(page().Log()), std::vector<int>{18});

    dialogs.openedFile =
        vcl::TOpenedFile{"weg.csv", {}, vcl::TFileProblem::NotFound, "No such file or directory"};
    page().OpenButtonClick();
    ASSERT_EQ(dialogs.told.size(), 2U);
    EXPECT_EQ(dialogs.told[1].second, "„weg.csv“ konnte nicht gelesen werden: Die Datei gibt es "
                                      "nicht (mehr). Das Messprotokoll bleibt, wie es ist.")
        << "German only, the system's words left out";
    EXPECT_EQ(Positions(page().Log()), std::vector<int>{18});
}

// A field of the file as the refusal quotes it: cut, with nothing in it that acts.
TEST_F(LogStoreTest, ARefusedFieldIsQuotedCutAndHarmless) {
    // A log with a single row keeps the search simple. The + 2 further down steps over the line
    // break, so exactly the one digit of the position is replaced by the long field.
    std::string csv = SavedCsv({5}, ".");
    const std::string field =
        "<img src=file:///dev/zero>\u202EgnuhcsseM" + std::string(1 << 20, 'x');
    csv.replace(csv.rfind("\r\n5,") + 2, 1, field);
    dialogs.openedFile = vcl::TOpenedFile{"fremd\u202Etxt.csv", csv, {}, {}};
    page().OpenButtonClick();
    ASSERT_EQ(dialogs.told.size(), 1U);
    const std::string& told = dialogs.told[0].second;
    EXPECT_LT(told.size(), 600U) << "a field of a megabyte is cut";
    EXPECT_NE(told.find("„fremd[U+202E]txt.csv“"), std::string::npos) << told;
    // The quote holds 39 characters of the field and then the ellipsis: 26 for the tag, one for
    // U+202E, nine letters and three x. The reversing character counts as one although it is
    // written out as [U+202E].
    EXPECT_NE(told.find("„<img src=file:///dev/zero>[U+202E]gnuhcsseMxxx…“"), std::string::npos)
        << told;
    EXPECT_EQ(told.find("\u202E"), std::string::npos) << "no character that reverses the rest";
}

struct UnsavedCase {
    const char* Name;
    // The index of the answer in the closing question: 0 saves, 1 discards, 2 cancels.
    int Answer;
    // What the log holds afterwards.
    std::vector<int> Positions;
    bool Saved;
};

class OpenWithUnsavedRows : public FormTest, public testing::WithParamInterface<UnsavedCase> {};

TEST_P(OpenWithUnsavedRows, AsksTheClosingQuestionFirst) {
    record(18);
    dialogs.openedFile = vcl::TOpenedFile{"alt.csv", SavedCsv({5}, ","), {}};
    dialogs.answers = {GetParam().Answer};
    page().OpenButtonClick();
    ASSERT_EQ(dialogs.questions.size(), 1U);
    EXPECT_EQ(dialogs.questions[0].Title, "Messwerte speichern?");
    EXPECT_NE(dialogs.questions[0].Text.find("vor dem Öffnen"), std::string::npos);
    EXPECT_EQ(Positions(page().Log()), GetParam().Positions);
    // Saving writes one file before the log is replaced. Discarding and cancelling write none, and
    // what tells those two apart is the rows left in the log.
    EXPECT_EQ(writer.writes, GetParam().Saved ? 1 : 0);
}

// The lambda gives the cases readable names in the test output. Googletest accepts just letters,
// digits and underscores there, which a new case's Name has to respect.
INSTANTIATE_TEST_SUITE_P(Answers, OpenWithUnsavedRows,
                         testing::Values(UnsavedCase{"SaveFirst", 0, {5}, true},
                                         UnsavedCase{"Discard", 1, {5}, false},
                                         UnsavedCase{"Cancel", 2, {18}, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LogStoreTest, AFailedSaveBeforeOpeningKeepsTheLog) {
    record(18);
    writer.failWith = vcl::TWriteProblem::DiskFull;
    dialogs.openedFile = vcl::TOpenedFile{"alt.csv", SavedCsv({5}, ","), {}};
    dialogs.answers = {0};
    page().OpenButtonClick();
    // The save comes before the file dialog, and its failure ends the whole action. The user is
    // not asked for a file, and the unsaved row is not replaced.
    EXPECT_TRUE(dialogs.openRequests.empty());
    EXPECT_EQ(Positions(page().Log()), std::vector<int>{18});
}

} // namespace
