// The students' own velocities on the log page: typing them into the table, the messages for
// text that is refused, "Prüfen", the enclosed mass that follows them, and that nothing derived
// from the hidden velocity shows before "Prüfen".
#include "form_fixture.h"

#include "model/enclosed_mass.h"
#include "model/log_export.h"
#include "model/log_import.h"
#include "model/log_store_text.h"
#include "model/number_format.h"
#include "ui/form/drawing/RotationChart.h"
#include "ui/form/pages/UnsavedRowsQuestion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
using Kind = fakes::RecordingPainter::Kind;

constexpr const char* StudentTitle = StudentVelocityTitle;

// Rows 42, 29, 16 (right end, centre, disc edge on the left): v = -157, 0, 157 km/s.
class StudentValues : public FormTest {
protected:
    // The callback is set before the rows are recorded, and the log page is opened last. Some
    // tests call TearDown and SetUp again to get a fresh form for each of their cases, so
    // everything a case needs has to be set up here.
    void SetUp() override {
        FormTest::SetUp();
        page().LogChanged = [this] { ++logChanges; };
        for (const int position : {16, 29, 42})
            record(position);
        form->ProtocolButtonClick();
    }

    void selfCompute(bool on) { page().SelfComputeCheckBoxClick(on); }

    // Counts shapes of one kind and fill in what the chart's painter recorded. A legend entry is
    // drawn with the same marker as its points, so it is counted as well.
    [[nodiscard]] std::size_t markers(Kind kind, vcl::TColor fill) const {
        return static_cast<std::size_t>(
            std::count_if(chartPaintBox.painter.shapes.begin(), chartPaintBox.painter.shapes.end(),
                          [&](const auto& s) { return s.kind == kind && s.fill == fill; }));
    }
    // One more than the number of points as soon as there are any, because of the legend: a single
    // typed value gives 2.
    [[nodiscard]] std::size_t studentMarkers() const {
        return markers(Kind::Path, chart::StudentColour);
    }
    // Counts the left side's circles and their legend entry. The right side's squares are stroked
    // paths and do not enter this number.
    [[nodiscard]] std::size_t programMarkers() const {
        return markers(Kind::Ellipse, chart::LeftSideColour);
    }

    // Runs on over a repeated SetUp, so a test notes the number beforehand and compares the
    // difference.
    int logChanges = 0;
};

TEST_F(StudentValues, AreTypedWithEitherSeparatorAndShownWithTheLocales) {
    EXPECT_EQ(logTable.editableColumn, -1) << "nothing to type while the program shows v";
    EXPECT_TRUE(logTable.Column(StudentTitle).empty());
    selfCompute(true);
    ASSERT_EQ(logTable.titles.at(static_cast<std::size_t>(logTable.editableColumn)), StudentTitle);

    // The comma is set before anything is typed, yet "157.4" must be read as well as "-156,5" with
    // its surrounding blanks. The table then shows both values with the comma.
    form->SetDecimalSeparator(",");
    const int before = logChanges;
    // Selects another row than the one edited last, so that the check on the selection below shows
    // it has moved to row 0.
    logTable.Select(2);
    logTable.Enter(2, "157.4");
    logTable.Enter(0, " -156,5 ");
    EXPECT_EQ(page().Log().Rows()[2].StudentVelocityKms, 157.4);
    EXPECT_EQ(page().Log().Rows()[0].StudentVelocityKms, -156.5);
    EXPECT_EQ(logTable.Column(StudentTitle), (Texts{"-156,5", "", "157,4"}));
    EXPECT_EQ(logTable.selected, 0) << "the edited row stays selected";
    const std::string where =
        " bei Position " + std::to_string(page().Log().Rows()[0].Position) + " von 57 ";
    EXPECT_EQ(window.announced.back(), "Eigener Wert -156,5 km/s" + where + "gespeichert.")
        << "heard as the table shows it";
    EXPECT_EQ(logChanges, before + 2) << "each value is told, so it can be stored at once";
    EXPECT_TRUE(page().HasUnexportedRows());

    // An empty text removes the value and does not store zero, which would be a velocity of its
    // own and could be judged.
    logTable.Enter(0, "");
    EXPECT_FALSE(page().Log().Rows()[0].StudentVelocityKms) << "an empty text clears";
    EXPECT_EQ(window.announced.back(), "Eigener Wert" + where + "gelöscht.");
    EXPECT_EQ(logTable.Column(StudentTitle), (Texts{"", "", "157,4"}));

    selfCompute(false);
    EXPECT_EQ(logTable.Column(StudentTitle), (Texts{"", "", "157,4"}))
        << "the column stays while a row holds a value";
    EXPECT_EQ(logTable.editableColumn, -1);
    // Calls the page's handler directly, past the table that no longer has an editable column: the
    // page itself must refuse an edit outside the mode.
    logTable.CellEdited(2, "1");
    EXPECT_EQ(page().Log().Rows()[2].StudentVelocityKms, 157.4) << "only in their mode";
}

struct RefusedCase {
    const char* name;
    const char* text;
    const char* message;
};

// StudentValues is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second testing::Test base.
class RefusedEntry : public StudentValues, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedEntry, IsToldAtTheCellAndNotStored) {
    selfCompute(true);
    // An accepted value goes in first. Only then can the test tell a refusal that keeps the old 3
    // from one that clears the cell, and the change count is taken after it.
    logTable.Enter(1, "3");
    const int before = logChanges;
    logTable.Enter(1, GetParam().text);
    EXPECT_EQ(logTable.errorRow, 1);
    EXPECT_NE(logTable.error.find(GetParam().message), std::string::npos) << logTable.error;
    EXPECT_EQ(page().Log().Rows()[1].StudentVelocityKms, 3) << "the old value stays";
    EXPECT_EQ(logChanges, before);
    logTable.Enter(1, "4");
    EXPECT_EQ(logTable.errorRow, -1) << "an accepted value takes the message away";
}

// Both key presses return true, as both are used up: the first by the message at the cell, the
// second by the way back to the measurement page.
TEST_F(StudentValues, EscapeTakesBackARefusedValuesMessageBeforeLeavingThePage) {
    selfCompute(true);
    logTable.Enter(1, "schnell");
    ASSERT_EQ(logTable.errorRow, 1);
    EXPECT_TRUE(form->FormKeyDown("", "Escape", {}));
    EXPECT_EQ(logTable.errorRow, -1) << "the message goes first";
    EXPECT_EQ(form->State().OpenPage, pages::Page::Log);
    EXPECT_TRUE(form->FormKeyDown("", "Escape", {}));
    EXPECT_EQ(form->State().OpenPage, pages::Page::Measurement) << "then the page";
}

// The limits are tried from just outside, 500.5 and -501, and the message is only searched for its
// fixed part. "150 m/s" shows that a number followed by other text is refused as a whole and not
// read as 150.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedEntry,
    testing::Values(RefusedCase{"Word", "schnell", "ist keine Zahl"},
                    RefusedCase{"OtherUnit", "150 m/s", "ist keine Zahl"},
                    RefusedCase{"AboveLimit", "500.5", "zwischen -500 und 500 km/s"},
                    RefusedCase{"BelowLimit", "-501", "zwischen -500 und 500 km/s"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(StudentValues, NothingDerivedFromTheHiddenVelocityShowsBeforePruefen) {
    // Switches the mode on before any value is typed. The log still holds its velocities, so the
    // table, the chart and later the exports each have to leave them out for themselves.
    selfCompute(true);
    EXPECT_EQ(logTable.Column(VelocityTitle), (Texts{"?", "?", "?"}));
    EXPECT_EQ(logTable.Column(MassTitle), (Texts{"", "", ""})) << "no mass without their v";
    EXPECT_EQ(programMarkers(), 0U);
    EXPECT_EQ(studentMarkers(), 0U);
    EXPECT_TRUE(chartPaintBox.painter.HasText("ausgeblendet"));
    // The switch is named by a pointer to the LogMode member it sets. It stays on for the rest of
    // the test, so the line can appear as soon as a value at the edge is typed.
    page().ChangeChartView(&pages::LogMode::Kepler, true);
    EXPECT_FALSE(chartPaintBox.painter.HasText("Kepler-Erwartung"))
        << "no line without their v(r0)";

    logTable.Enter(0, "-150"); // the mirror of the disc's edge
    // The sign does not matter for the mass, which goes with v squared: -150 gives the same as
    // 150, about 4.90 where the program's 157 would give 5.37.
    EXPECT_EQ(logTable.Column(MassTitle)[0],
              model::FormatFixed(model::EnclosedMassSolarMasses(150, 9.3658) / 1e10, 15, 2, "."));
    // Position 16 lies at the same radius as its mirror in row 0, but each row's mass comes from
    // its own value only. The Kepler line is less strict: the value on either side is enough to
    // draw it.
    EXPECT_EQ(logTable.Column(MassTitle)[2], "") << "not from the program's 157 km/s";
    EXPECT_EQ(programMarkers(), 0U);
    EXPECT_EQ(studentMarkers(), 2U) << "a marker and its legend entry";
    EXPECT_TRUE(chartPaintBox.painter.HasText("eigene Werte"));
    EXPECT_FALSE(chartPaintBox.painter.HasText("ausgeblendet"));
    ASSERT_TRUE(chartPaintBox.painter.HasText("Kepler-Erwartung (keine Masse außerhalb r₀)"));

    // The file and the clipboard are checked alike. The typed value is -150, so digits "157" in
    // either text could not have come from the student.
    for (const bool csv : {false, true}) {
        std::string text;
        if (csv) {
            page().SaveCsvButtonClick();
            text = writer.files.at(*dialogs.savePath);
        } else {
            page().CopyButtonClick();
            text = clipboard.text;
        }
        EXPECT_EQ(text.find(model::VelocityHeader), std::string::npos);
        EXPECT_EQ(text.find("157"), std::string::npos) << "neither v nor a mass from it";
        EXPECT_NE(text.find(model::StudentVelocityHeader), std::string::npos);
        // The mass from the student's own value does belong in the export, exactly as the table
        // shows it.
        EXPECT_NE(text.find(logTable.Column(MassTitle)[0]), std::string::npos);
    }
}

TEST_F(StudentValues, WithoutTheirValueAtTheEdgeTheChartSaysWhyThereIsNoKeplerLine) {
    // The mode is on and no value is typed, so the line has nothing to start from. The chart must
    // then give the reason, as a missing line alone would not.
    selfCompute(true);
    page().ChangeChartView(&pages::LogMode::Kepler, true);
    EXPECT_NE(chartPaintBox.painter.AllText().find(
                  "Für die Kepler-Linie fehlt dein Wert bei 3.5′ oder −3.5′"),
              std::string::npos);
    // Inside the plot, however narrow the chart: moved left or onto two lines.
    const chart::ChartFrame frame(chartPaintBox.Canvas().Image().Width(),
                                  chartPaintBox.Canvas().Image().Height());
    // The note may be drawn in several pieces, so each text with "Kepler-Linie" or "3.5′" in it is
    // measured on its own. The recorded point is the text's left end, and adding the width gives
    // the right end.
    for (const auto& shape : chartPaintBox.painter.shapes) {
        if (shape.kind != Kind::Text || (shape.text.find("Kepler-Linie") == std::string::npos &&
                                         shape.text.find("3.5′") == std::string::npos))
            continue;
        const double width = chartPaintBox.painter.TextWidth(shape.text, {12, false});
        EXPECT_GE(shape.points[0].x, frame.Left()) << shape.text;
        EXPECT_LE(shape.points[0].x + width, frame.Right()) << shape.text;
    }
    EXPECT_FALSE(chartPaintBox.painter.HasText("Kepler-Erwartung"));
    // Row 2 is position 16 at 3.5′, one of the two places the note names. Its value must take the
    // note away and bring the line in the same redraw.
    logTable.Enter(2, "140");
    EXPECT_FALSE(chartPaintBox.painter.HasText("fehlt dein Wert"));
    EXPECT_TRUE(chartPaintBox.painter.HasText("Kepler-Erwartung"));
}

TEST_F(StudentValues, TheKeplerLineStartsFromTheStudentsValueAtTheEdge) {
    selfCompute(true);
    page().ChangeChartView(&pages::LogMode::Kepler, true);
    logTable.Enter(2, "140");
    // The curve is the unfilled path with more than four points; frames and square markers have no
    // more than four.
    const auto kepler = std::find_if(
        chartPaintBox.painter.shapes.begin(), chartPaintBox.painter.shapes.end(),
        [](const auto& s) { return s.kind == Kind::Path && s.points.size() > 4 && !s.fill; });
    ASSERT_NE(kepler, chartPaintBox.painter.shapes.end());
    // The frame must have the size at which the page draws its chart, or Y would turn 140 km/s
    // into another pixel than the drawing does.
    const chart::ChartFrame frame(453, 480);
    EXPECT_NEAR(kepler->points.front().y, frame.Y(140), 1e-9);
}

// "Prüfen" records verdicts per position and never shows an answer. Each case acts on rows 16,
// 29, 42 (v = 157, 0, -157) in the students' mode; the students' values avoid ±157 so that any
// "157" in what the program writes would be the program's.
struct CheckCase {
    const char* name;
    // Run later, on the form that the loop has just set up, with the mode already on. The steps
    // reach it through the fixture, so a case may also change pages or answer dialogs.
    std::function<void()> steps;
    Texts verdicts;                    // the table's "Prüfung" column; empty: no column
    std::string score;                 // "" where nothing was judged
    std::vector<std::size_t> attempts; // per checked position, by position
};

TEST_F(StudentValues, PruefenButtonWorksOnlyInTheStudentsMode) {
    EXPECT_FALSE(checkButton.enabled);
    selfCompute(true);
    EXPECT_TRUE(checkButton.enabled);
    selfCompute(false);
    EXPECT_FALSE(checkButton.enabled);
    logTable.Enter(2, "150");
    // Calls the handler although the button is disabled, since the mode has to be checked behind
    // the button too.
    page().CheckButtonClick();
    EXPECT_TRUE(page().Log().Checks().empty()) << "only in the mode";
}

TEST_F(StudentValues, PruefenRecordsEachCaseAndGivesNoAnswerAway) {
    // Returns the typing as a step to run later. The three texts go to rows 0, 1 and 2, that is
    // positions 42, 29 and 16, and an empty text leaves its row without a value.
    const auto enter = [this](const char* a, const char* b, const char* c) {
        return [this, a, b, c] {
            logTable.Enter(0, a);
            logTable.Enter(1, b);
            logTable.Enter(2, c);
        };
    };
    const auto check = [this] { page().CheckButtonClick(); };
    // Both steps are captured by value. The nested calls below pass temporaries, and references to
    // them would dangle by the time the loop runs a case.
    const auto then = [](auto first, auto second) {
        return [first, second] {
            first();
            second();
        };
    };
    // Row 2 is position 16, the one that most cases judge. The button deletes the selected row, so
    // the selection comes first.
    const auto deleteRow2 = [this] {
        logTable.Select(2);
        page().DeleteRowButtonClick();
    };
    // The score counts first attempts only, while the table shows the latest verdict. Typing 140
    // for 157 is "zu klein"; 156 afterwards is "richtig (2. Versuch)", yet the score stays "0 von
    // 1". Pressing again without a new value adds no attempt. -170 for -157 is "zu groß", as the
    // size is compared without the sign, and -156 for 157 has the wrong sign. Attempts belong to
    // the position and not to the row, so they outlive deleting the row and recording it again.
    const std::vector<CheckCase> cases = {
        {"NoOwnValues", check, {}, "", {}},
        {"Zeros",
         then(enter("0", "0", "0"), check),
         {"zu klein", "richtig", "zu klein"},
         "1 von 3 richtig",
         {1, 1, 1}},
        {"OneRightValue",
         then(enter("", "", "156"), check),
         {"", "", "richtig"},
         "1 von 1 richtig",
         {1}},
        {"EveryVerdict",
         then(enter("-170", "2", "-156"), check),
         {"zu groß", "richtig", "Vorzeichen falsch"},
         "1 von 3 richtig",
         {1, 1, 1}},
        {"PressedTwiceJudgesNothingNew",
         then(then(enter("", "", "140"), check), check),
         {"", "", "zu klein"},
         "0 von 1 richtig",
         {1}},
        {"WrongThenCorrected",
         then(then(enter("", "", "140"), check), then(enter("", "", "156"), check)),
         {"", "", "richtig (2. Versuch)"},
         "0 von 1 richtig",
         {2}},
        {"CheckedThenEdited",
         then(then(enter("", "", "140"), check), enter("", "", "156")),
         {"", "", "ungeprüft (2. Versuch)"},
         "0 von 1 richtig",
         {1}},
        {"DeletedAndRecordedAgain",
         then(then(then(enter("", "", "140"), check), deleteRow2),
              [this] {
                  // Recording happens on the measurement page, so the step leaves the log and
                  // returns. The new row for 16 comes without a value, but its next check counts
                  // as the second attempt.
                  form->ProtocolBackButtonClick();
                  record(16);
                  form->ProtocolButtonClick();
                  logTable.Enter(2, "156");
                  page().CheckButtonClick();
              }),
         {"", "", "richtig (2. Versuch)"},
         "0 von 1 richtig",
         {2}},
        {"DeletedAndUndone",
         then(then(then(enter("", "", "140"), check), deleteRow2),
              [this] {
                  // Undo brings the row back with its 140. That value has been judged already, so
                  // this check leaves the count at 1.
                  page().UndoButtonClick();
                  page().CheckButtonClick();
              }),
         {"", "", "zu klein"},
         "0 von 1 richtig",
         {1}},
        {"AllDeleted",
         then(then(enter("", "", "140"), check),
              [this] {
                  dialogs.answers = {0}; // "Alle löschen"
                  page().DeleteAllButtonClick();
                  form->ProtocolBackButtonClick();
                  // All three positions are recorded anew, so 16 is in row 2 again. The other two
                  // were never checked, and their verdicts stay empty.
                  record(16);
                  record(29);
                  record(42);
                  form->ProtocolButtonClick();
                  logTable.Enter(2, "156");
                  page().CheckButtonClick();
              }),
         {"", "", "richtig (2. Versuch)"},
         "0 von 1 richtig",
         {2}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls these two only once per test, so the loop calls them itself to give
        // each case a fresh form and log.
        TearDown();
        SetUp();
        selfCompute(true);
        // What was said before the mode was on may name the velocities.
        window.announced.clear();
        // The list of messages can hold those of earlier cases, so only its growth during the
        // steps is compared.
        const std::size_t toldBefore = dialogs.told.size();
        c.steps();
        const model::MeasurementLog& log = page().Log();
        std::vector<std::size_t> attempts;
        for (const model::PositionChecks& checks : log.Checks())
            attempts.push_back(checks.Attempts.size());
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(logTable.Column(CheckTitle), c.verdicts);
        if (c.score.empty()) {
            EXPECT_EQ(dialogs.told.size(), toldBefore + 1) << "told that nothing can be checked";
            EXPECT_FALSE(form->State().MassModelOffered());
        } else {
            EXPECT_EQ(model::ScoreText(log), c.score);
            EXPECT_TRUE(chartPaintBox.painter.HasText("Prüfung: " + c.score));
            // Heard when it was made; a value entered afterwards is heard after it.
            EXPECT_NE(std::find(window.announced.begin(), window.announced.end(),
                                "Prüfung: " + c.score + " (erste Versuche)."),
                      window.announced.end());
        }
        // The mass model is offered exactly when the log counts each row as checked. One checked
        // row out of three is not enough.
        EXPECT_EQ(form->State().MassModelOffered(), log.EveryRowChecked());

        // No answer anywhere: the table, the drawn points, the clipboard, the file, the store,
        // both printed sheets, the announcements and the messages.
        EXPECT_EQ(logTable.Column(VelocityTitle), (Texts{"?", "?", "?"}));
        EXPECT_EQ(programMarkers(), 0U);
        // The store, which a saved file empties, holds the record too.
        const std::string stored = store.text.value_or("");
        // Uses the copy taken before the file is saved below; read afterwards, the store would be
        // empty. Nothing is read where no check was made.
        if (!c.attempts.empty()) {
            const model::LogImport read = model::ReadStoreText(stored);
            ASSERT_TRUE(read.Ok()) << read.Problem;
            EXPECT_EQ(read.Checks, log.Checks());
        }
        page().CopyButtonClick();
        // The fixture's services outlive SetUp: a file of its own for each case.
        const std::string file = std::string(c.name) + ".csv";
        dialogs.savePath = file;
        page().SaveCsvButtonClick();
        std::vector<std::string> texts{clipboard.text, writer.files.at(file), stored,
                                       page().PrintedWorksheet().Html,
                                       page().PrintedTaskWorksheet().Html};
        // The announcements are those since the mode was switched on, because the list was cleared
        // just before the steps.
        texts.insert(texts.end(), window.announced.begin(), window.announced.end());
        for (const auto& [title, text] : dialogs.told) {
            std::string message = title;
            message += " ";
            message += text;
            texts.push_back(message);
        }
        for (const std::string& text : texts)
            EXPECT_EQ(text.find("157"), std::string::npos) << text;

        // The file and the store bring the record back as it was.
        for (const std::string& text : {writer.files.at(file)}) {
            const model::LogImport read = model::ReadLogCsv(text);
            ASSERT_TRUE(read.Ok()) << read.Problem;
            // The same number of positions, and each one found again with an equal record:
            // together this shows that the file neither loses nor changes a check.
            EXPECT_EQ(read.Checks.size(), c.attempts.size());
            for (const model::PositionChecks& checks : read.Checks) {
                const model::PositionChecks* kept = log.ChecksOf(checks.Position);
                ASSERT_NE(kept, nullptr);
                EXPECT_EQ(checks, *kept);
            }
        }
    }
}

TEST_F(StudentValues, EachAttemptRecordsWhetherTheMassModelWasOpenBefore) {
    selfCompute(true);
    logTable.Enter(0, "-150");
    logTable.Enter(1, "1");
    logTable.Enter(2, "150");
    EXPECT_FALSE(form->State().MassModelOffered());
    // This first check takes place before the mass model has been opened, and it is also what
    // makes the model available: a value stands in each of the three rows.
    page().CheckButtonClick();
    ASSERT_TRUE(form->State().MassModelOffered()) << "every row has a checked value now";
    form->MassModelButtonClick();
    form->MassModelBackButtonClick();
    // The value has to change, or the second press would find nothing new to judge and there would
    // be no second attempt to look at. Position 16 is row 2.
    logTable.Enter(2, "156");
    page().CheckButtonClick();
    const model::PositionChecks* checks = page().Log().ChecksOf(16);
    ASSERT_NE(checks, nullptr);
    ASSERT_EQ(checks->Attempts.size(), 2U);
    EXPECT_FALSE(checks->Attempts[0].MassModelSeen);
    EXPECT_TRUE(checks->Attempts[1].MassModelSeen);
    EXPECT_TRUE(model::IsCheckTimeText(checks->FirstTime)) << checks->FirstTime;

    form->ProtocolBackButtonClick();
    // The offer depends on the rows as they are now, not on having been made once: one unchecked
    // row withdraws it.
    record(20);
    EXPECT_FALSE(form->State().MassModelOffered()) << "a new row is not checked yet";
}

TEST_F(StudentValues, ALogRecordedAsATaskBringsTheTaskBackWhereverItIsRead) {
    // The options of a log handed out as a task: the program's velocity is left out, the students'
    // own is included, and the masses come from theirs. The Task mark is what should lock the mode
    // on reading.
    model::ExportOptions task;
    task.WithVelocity = false;
    task.WithStudentVelocity = true;
    task.MassFromStudents = true;
    task.Task = true;
    for (const bool fromStore : {false, true}) {
        SCOPED_TRACE(fromStore ? "restored from the store" : "opened as a file");
        TearDown();
        SetUp();
        // Makes sure that the lock seen at the end comes from the log that was read and not from
        // the round before.
        ASSERT_FALSE(form->State().Mode.VelocityHidden) << "a fresh start in normal mode";
        if (fromStore) {
            // The text is made from this run's three rows, so the store holds a valid log with the
            // task's mark before the form is asked to offer it.
            store.Leave(model::StoreText(page().Log(), task));
            dialogs.answers = {0}; // "Wiederherstellen"
            form->OfferStoredLog();
        } else {
            dialogs.openedFile =
                vcl::TOpenedFile{"aufgabe.csv", model::CsvText(page().Log(), task)};
            dialogs.answers = {Discard}; // the rows of this run need no saving
            page().OpenButtonClick();
        }
        EXPECT_TRUE(form->State().Mode.Locked);
        EXPECT_TRUE(form->State().Mode.VelocityHidden);
        EXPECT_TRUE(selfComputeCheckBox.locked);
        EXPECT_EQ(edit3.Text(), "?");
        EXPECT_EQ(logTable.Column(VelocityTitle), (Texts{"?", "?", "?"}));
    }
}

TEST_F(StudentValues, ATasksStoredLogHidesTheVelocityWhileItsQuestionIsShown) {
    model::ExportOptions task;
    task.WithVelocity = false;
    task.WithStudentVelocity = true;
    task.MassFromStudents = true;
    task.Task = true;
    store.Leave(model::StoreText(page().Log(), task));
    form->ProtocolBackButtonClick();
    // Steps to a position with a velocity on the measurement page. The check after it matters: if
    // the field showed "?" already, the later "?" would prove nothing.
    stepTo(16);
    ASSERT_NE(edit3.Text(), "?");
    // Has to be set before the log is offered, so that the question stays open and the form can be
    // looked at while it waits.
    dialogs.deferAnswers = true;
    form->OfferStoredLog();
    ASSERT_EQ(dialogs.pending.size(), 1U);
    EXPECT_EQ(edit3.Text(), "?") << "nothing beside the question shows a velocity";
    EXPECT_EQ(dialogs.questions.back().Text.find("157"), std::string::npos);
    dialogs.AnswerPending(1); // "Verwerfen": the task stays, as the log said it was one
    EXPECT_TRUE(form->State().Mode.Locked);
}

TEST_F(StudentValues, TheMassColumnAndChartFollowTheProgramOutsideTheMode) {
    EXPECT_EQ(logTable.titles.back(), MassTitle);
    const std::string edge =
        model::FormatFixed(model::EnclosedMassSolarMasses(157, 9.3658) / 1e10, 15, 2, ".");
    // -157 and 157 at the same radius give the same mass, since v is squared, and the centre gives
    // zero.
    EXPECT_EQ(logTable.Column(MassTitle), (Texts{edge, "0.00", edge}));
    EXPECT_EQ(edge, "5.37");

    // Both switches are set one after the other and must hold together: the mass view then shows
    // the Kepler expectation in its own form.
    page().ChangeChartView(&pages::LogMode::Kepler, true);
    page().ChangeChartView(&pages::LogMode::MassView, true);
    EXPECT_TRUE(chartPaintBox.painter.HasText("Masse M(r) in 10 Milliarden Sonnenmassen"));
    EXPECT_EQ(chartPaintBox.description.rfind("Eingeschlossene Masse M(r)", 0), 0U)
        << "a screen reader hears which view it is: " << chartPaintBox.description;
    // The third argument gives the vertical axis the mass scale, so Y takes units of 10 billion
    // solar masses here instead of km/s.
    const chart::ChartFrame frame(453, 480, chart::MaxMassUnits);
    const auto at = [&](double y) {
        return std::count_if(chartPaintBox.painter.shapes.begin(),
                             chartPaintBox.painter.shapes.end(), [&](const auto& s) {
                                 return s.kind == Kind::Ellipse &&
                                        std::abs(s.points[0].y - frame.Y(y)) < 0.05;
                             });
    };
    // Uses 5.3676 and not the table's rounded 5.37, because the point has to match within 0.05 px.
    // Only one circle is found, as the mirror on the right side is drawn as a square.
    EXPECT_EQ(at(5.3676), 1) << "the left edge's point at its mass";
    // Beyond r0 the expected v falls with the square root of r, so v² · r, and with it the mass,
    // stays the same: at 2 r0, (157 / √2)² · 2 r0 is 157² · r0 again. The expectation is therefore
    // a level line of two points that ends at the largest radius.
    const bool flatLine = std::any_of(chartPaintBox.painter.shapes.begin(),
                                      chartPaintBox.painter.shapes.end(), [&](const auto& s) {
                                          return s.kind == Kind::Path && s.points.size() == 2 &&
                                                 s.stroke && s.stroke->Width == 2 &&
                                                 std::abs(s.points[0].y - frame.Y(5.3676)) < 0.05 &&
                                                 s.points[1].y == s.points[0].y &&
                                                 s.points[1].x == frame.X(chart::MaxRadiusKpc);
                                      });
    EXPECT_TRUE(flatLine) << "Kepler: M(r0) stays beyond r0";
}

} // namespace
