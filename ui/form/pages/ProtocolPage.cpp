/*
 * Runs the page of the measurement log: buttons, table edits and files change the log, and table,
 * chart and store are then written anew from it. Each change to the rows ends in logChanged, which
 * updates the mode, drops the undo, refreshes the page, stores the log and tells the form. A
 * refresh clears the selection, so the methods choose a row after it, and a deletion hands over
 * its undo rows after it too. Questions are answered through callbacks, which read the log when
 * the answer arrives. The mode in the shared state decides whether the program's velocities or the
 * students' own are shown.
 */
#include "ui/form/pages/ProtocolPage.h"

#include "model/log_export.h"
#include "model/student_name.h"
#include "model/student_velocity.h"
#include "ui/form/InputRules.h"
#include "ui/form/drawing/RotationChart.h"
#include "ui/form/exports/AnswerKeySheet.h"
#include "ui/form/exports/DocumentExport.h"
#include "ui/form/exports/TaskWorksheet.h"
#include "ui/form/pages/AccessibleTexts.h"
#include "ui/form/pages/LogPageViews.h"
#include "ui/form/pages/UnsavedRowsQuestion.h"
#include "ui/form/services/LogFileOpening.h"
#include "ui/form/services/ShownText.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Added to the messages about a failed save or print, where a student might fear for the rows.
constexpr const char* KeptNote = "Die Messwerte bleiben im Protokoll erhalten.";
// The place of "Alle löschen" among the answers in DeleteAllButtonClick; the two must stay in
// step.
constexpr int DeleteAll = 0;
// What a screen reader hears about the chart, for each of its two views.
constexpr const char* SpeedChartDescription =
    "Rotationsgeschwindigkeit gegen den Abstand vom Zentrum, mit den Messwerten der Tabelle";
constexpr const char* MassChartDescription =
    "Eingeschlossene Masse M(r) gegen den Abstand vom Zentrum, aus den Werten der Tabelle";

} // namespace

// The table's handlers hold this page's address, so the page must stay where it is and outlive
// their use. The rows are written once here, which also puts the selection and the cell message in
// the state to -1.
ProtocolPage::ProtocolPage(const TProtocolControls& controls, pages::FormState& state)
    : controls_(controls), state_(state) {
    controls_.LogTable->CellEdited = [this](int row, const std::string& text) {
        LogTableCellEdited(row, text);
    };
    controls_.LogTable->RowSelected = [this](int row) { LogTableRowSelected(row); };
    controls_.CheckButton->SetEnabled(mode().VelocityHidden);
    controls_.UndoButton->SetEnabled(false);
    showRows();
}

void ProtocolPage::DecimalSeparatorChanged() {
    // The rows are written anew; the selection stays where it was.
    const int selected = state_.SelectedRow;
    // Clears the selection in the state by way of showRows, hence the copy taken before.
    refresh();
    selectRow(selected);
}

// State and table are set together because the buttons ask the state which row is meant, not the
// table. The value may be -1 when a caller puts back a selection that was none.
void ProtocolPage::selectRow(int row) {
    state_.SelectedRow = row;
    controls_.LogTable->SelectRow(row);
}

// Anything outside the log becomes -1: with three rows, 0 to 2 are kept and 3 counts as no
// selection.
void ProtocolPage::LogTableRowSelected(int row) {
    state_.SelectedRow = row >= 0 && static_cast<std::size_t>(row) < log_.Size() ? row : -1;
}

// Selects the row of the current position if it has been recorded, else the first one. An empty
// log has nothing to select, but the table still takes the focus.
void ProtocolPage::Show(int currentPosition) {
    refresh();
    if (!log_.Empty()) {
        const int row = rowOf(currentPosition);
        selectRow(row >= 0 ? row : 0);
    }
    controls_.LogTable->SetFocus();
}

void ProtocolPage::Record(int position) {
    log_.Record(position);
    logChanged();
    // Looked up by position because the log decides where a recorded row goes; it need not be the
    // last.
    selectRow(rowOf(position));
}

// The first row with this position, or -1. The index holds until the rows change next.
int ProtocolPage::rowOf(int position) const {
    for (std::size_t i = 0; i < log_.Size(); ++i)
        if (log_.Rows()[i].Position == position)
            return static_cast<int>(i);
    return -1;
}

// Leaves no row selected; a caller that wants one must select it afterwards.
void ProtocolPage::refresh() {
    showRows();
    ChartPaintBoxPaint();
}

void ProtocolPage::logChanged() {
    // The mass model waits for a check of every row; deleting an unchecked one may open it.
    state_.Mode.EveryRowChecked = log_.EveryRowChecked();
    // The rows kept for undo are the whole log before the deletion. If another row were recorded
    // and they were then put back, that row would be lost, so any later change ends the offer.
    forgetDeletion();
    refresh();
    keep();
    if (LogChanged)
        LogChanged();
}

model::ExportOptions ProtocolPage::exportOptions() const {
    return pages::ExportOptionsFor(mode(), log_, state_.DecimalSeparator);
}

TLogTableText ProtocolPage::TableText() const {
    return MakeLogTableText(log_, mode(), state_.DecimalSeparator);
}

// Must come after logChanged, which would throw the rows away again. There is one level of undo:
// the next deletion replaces what is kept here.
void ProtocolPage::keepForUndo(std::vector<model::LogRow> before) {
    beforeDeletion_ = std::move(before);
    controls_.UndoButton->SetEnabled(true);
}

void ProtocolPage::forgetDeletion() {
    if (!beforeDeletion_)
        return;
    beforeDeletion_.reset();
    controls_.UndoButton->SetEnabled(false);
}

void ProtocolPage::UndoButtonClick() {
    if (!beforeDeletion_)
        return;
    // Moved out and the offer ended before the log changes, so forgetDeletion finds nothing left
    // to do when logChanged calls it. An undo cannot itself be undone.
    std::vector<model::LogRow> rows = std::move(*beforeDeletion_);
    beforeDeletion_.reset();
    controls_.UndoButton->SetEnabled(false);
    log_.Restore(rows);
    logChanged();
    if (!log_.Empty())
        selectRow(0);
    announce(spoken::DeletionUndoneAnnouncement(log_.Size()));
}

// The form may leave Announce unset, and calling an empty std::function throws.
void ProtocolPage::announce(const std::string& text) const {
    if (Announce)
        Announce(text);
}

// Tells the caller whether a message was there to dismiss, so that a key press can be used for
// something else when there was none.
bool ProtocolPage::DismissCellMessage() {
    if (state_.CellMessageRow < 0)
        return false;
    controls_.LogTable->ShowCellError(state_.CellMessageRow, "");
    state_.CellMessageRow = -1;
    return true;
}

void ProtocolPage::showRows() {
    // New rows carry no message.
    state_.CellMessageRow = -1;
    const TLogTableText table = TableText();
    // Set with every refresh and not just at a change of mode: the check column appears with the
    // first check, and the students' column depends on the rows' values too.
    controls_.LogTable->SetColumns(table.Titles, table.EditableColumn);
    controls_.LogTable->SetRows(table.Rows);
    // New rows come unselected.
    state_.SelectedRow = -1;
}

chart::ChartContent ProtocolPage::chartContent() const {
    return pages::ChartContentFor(mode(), log_, state_.DecimalSeparator);
}

void ProtocolPage::ChartPaintBoxPaint() {
    // Nobody sees the chart while the page is closed; opening it draws the chart anew, so
    // recording and starting up need not.
    if (!shown())
        return;
    controls_.ChartPaintBox->Refresh();
    chart::DrawRotationChart(controls_.ChartPaintBox->Canvas(), chartContent());
    // Follows the same mode the chart was just drawn from, so picture and description change
    // together.
    controls_.ChartPaintBox->SetAccessibleDescription(mode().MassView ? MassChartDescription
                                                                      : SpeedChartDescription);
}

// Works on the index in the state and ignores one that no longer fits the log. Deleting the last
// of five rows, index 4, leaves four, and min(4, 3) selects the new last row.
void ProtocolPage::DeleteRowButtonClick() {
    const int selected = state_.SelectedRow;
    if (selected < 0 || static_cast<std::size_t>(selected) >= log_.Size())
        return;
    // Serves twice: it is what the undo brings back, and the position is read from it for the
    // announcement, since after the removal the index belongs to the next row.
    std::vector<model::LogRow> before = log_.Rows();
    const int position = before[static_cast<std::size_t>(selected)].Position;
    log_.Remove(static_cast<std::size_t>(selected));
    logChanged();
    keepForUndo(std::move(before));
    // The next row moves up into the selection, so rows can be deleted one after another.
    if (!log_.Empty())
        selectRow(std::min(selected, static_cast<int>(log_.Size()) - 1));
    announce(spoken::RowDeletedAnnouncement(position, log_.Size()));
}

void ProtocolPage::DeleteAllButtonClick() {
    if (log_.Empty() || !servicesReady())
        return;
    vcl::TQuestion question;
    question.Title = "Alle Messwerte löschen?";
    question.Text = log_.Size() == 1
                        ? std::string("Soll der eine Messwert aus dem Protokoll gelöscht werden?")
                        : "Sollen alle " + std::to_string(log_.Size()) +
                              " Messwerte aus dem Protokoll gelöscht werden?";
    question.Answers = {"Alle löschen", "Abbrechen"};
    // Default and cancel both mean "Abbrechen", so a hasty Enter leaves the rows alone just as
    // closing the question does.
    question.DefaultAnswer = 1;
    question.CancelAnswer = 1;
    services_.Dialogs->Ask(question, [this](int answer) {
        if (answer != DeleteAll)
            return;
        // Copied when the answer arrives and not when the question was asked, so the undo covers
        // whatever the log held at the moment it was cleared.
        std::vector<model::LogRow> before = log_.Rows();
        log_.Clear();
        logChanged();
        keepForUndo(std::move(before));
        announce(spoken::LogClearedAnnouncement());
    });
}

// True means the user has been told and the caller must stop. The dialogs are used without a test,
// so callers ask servicesReady first.
bool ProtocolPage::toldEmpty(const std::string& title) {
    if (!log_.Empty())
        return false;
    services_.Dialogs->Tell(title, "Das Protokoll ist noch leer. „Messwert übernehmen“ (oder die "
                                   "Taste M an der Teleskopsteuerung) trägt die aktuelle Messung "
                                   "ein.");
    return true;
}

void ProtocolPage::CopyButtonClick() {
    // The order of the two tests matters: toldEmpty may open a dialog, which needs the services to
    // be there.
    if (!servicesReady() || toldEmpty("Messprotokoll kopieren"))
        return;
    services_.Clipboard->SetText(model::ClipboardText(log_, exportOptions()));
}

// Calls `done` on every early way out as well, with false, so that a caller waiting to go on, such
// as the opening of another file, is not left hanging or let through.
void ProtocolPage::SaveCsv(const std::function<void(bool)>& done) {
    if (!servicesReady() || toldEmpty("Messprotokoll speichern")) {
        done(false);
        return;
    }
    DocumentExport exporter(*services_.Dialogs, *services_.Writer);
    const std::string text = model::CsvText(log_, exportOptions());
    // The file holds the log as it is now, whatever is recorded while a question waits.
    // Rows count as saved only where the system confirms the file holds them; a download the
    // browser may still refuse leaves them unsaved, and in the store.
    exporter.SaveConfirmed({"Messprotokoll speichern",
                            model::SuggestedFileName("messprotokoll", log_.StudentName(), "csv"),
                            "CSV-Dateien", "csv"},
                           text, KeptNote,
                           [this, written = log_.Rows(), done](bool ok, bool inFile) {
                               if (ok && inFile) {
                                   // Marks the rows copied when the save began. One recorded while
                                   // the question was open is not among them and goes on counting
                                   // as unsaved.
                                   log_.MarkExported(written);
                                   keep();
                                   if (LogChanged)
                                       LogChanged();
                               }
                               // Comes last, so the rows are marked and stored before the caller
                               // acts on the result. It passes on `ok` alone: a download that is
                               // under way but not confirmed counts as saved for the caller,
                               // though its rows stay unmarked.
                               done(ok);
                           });
}

void ProtocolPage::SaveCsvButtonClick() {
    SaveCsv([](bool) {});
}

// Takes the content as an argument so that the log's chart and the empty one of the task sheet
// come out at the same size.
vcl::PixelImage ProtocolPage::chartImage(double scale, const chart::ChartContent& content) {
    // Within this method the name means the page's canvas and hides the method shown().
    vcl::TCanvas& shown = controls_.ChartPaintBox->Canvas();
    vcl::PixelImage image;
    // Back from device pixels to logical ones: 900 pixels at a screen scale of 1.5 are 600, which
    // a `scale` of 3 turns into 1800. The printed size therefore does not depend on the screen's
    // density.
    const double logicalWidth = std::round(shown.Image().Width() / shown.Scale());
    const double logicalHeight = std::round(shown.Image().Height() / shown.Scale());
    image.Reset(static_cast<int>(logicalWidth * scale), static_cast<int>(logicalHeight * scale));
    vcl::TCanvas canvas(image);
    canvas.SetScale(scale);
    canvas.SetSmoothPainter(shown.SmoothPainter());
    chart::DrawRotationChart(canvas, content);
    return image;
}

// Unlike copying and saving the table, this does not ask for rows: an empty log gives the chart's
// bare frame.
void ProtocolPage::SaveChartButtonClick() {
    if (!servicesReady())
        return;
    const vcl::PixelImage image = chartImage(ChartExportScale, chartContent());
    DocumentExport exporter(*services_.Dialogs, *services_.Writer);
    exporter.Save({"Diagramm speichern",
                   model::SuggestedFileName("rotationskurve", log_.StudentName(), "png"),
                   "PNG-Bilder", "png"},
                  services_.PngEncoder->EncodePng(image, ChartExportDotsPerInch), "", [](bool) {});
}

Worksheet ProtocolPage::PrintedWorksheet() {
    // A copy made for this sheet, so its titles and rows can be moved into it. The picture follows
    // the view chosen on the page, speeds or masses.
    TLogTableText text = TableText();
    return MakeWorksheet({std::move(text.Titles), std::move(text.Rows)},
                         chartImage(ChartPrintScale, chartContent()), log_.StudentName(),
                         PrintedSections ? PrintedSections(ChartPrintScale)
                                         : std::vector<WorksheetSection>{});
}

Worksheet ProtocolPage::PrintedTaskWorksheet() {
    // The chart's frame with nothing in it, at the printed chart's size, to plot by hand.
    chart::ChartContent empty;
    empty.DecimalSeparator = state_.DecimalSeparator;
    // The record of "Prüfen" where there is one, as the exports have it.
    return MakeTaskWorksheet(log_, {state_.DecimalSeparator, !log_.Checks().empty()},
                             chartImage(ChartPrintScale, empty));
}

void ProtocolPage::PrintButtonClick() {
    if (!servicesReady() || services_.Printer == nullptr)
        return;
    // An empty log ends here unless the answer key is offered, which does not need the recorded
    // rows; the question then goes on without the two sheets made from them.
    if (!answerKeyOffered_ && toldEmpty("Drucken"))
        return;
    vcl::TQuestion question;
    question.Title = "Drucken";
    // Runs parallel to the question's answers, so an answer's number finds its sheet whichever
    // ones are offered. With an empty log and the answer key, answer 0 is PrintAnswerKey and 1 is
    // PrintNothing; with rows as well, those are 2 and 3. An answer added to one list needs its
    // partner in the other.
    std::vector<PrintChoice> choices;
    if (!log_.Empty()) {
        question.Text = "Was soll gedruckt werden? Das Messprotokoll zeigt die Tabelle und das "
                        "Diagramm wie hier. Das Arbeitsblatt hat die Aufgabe, die Konstanten, "
                        "leere Spalten zum Rechnen und ein leeres Diagramm zum Zeichnen.";
        question.Answers = {"Messprotokoll", "Arbeitsblatt"};
        choices = {PrintLogSheet, PrintTaskSheet};
    } else {
        question.Text = "Was soll gedruckt werden?";
    }
    if (answerKeyOffered_) {
        question.Text += " Das Lösungsblatt hat alle 57 Messwerte mit ihren Ergebnissen.";
        question.Answers.emplace_back("Lösungsblatt");
        choices.push_back(PrintAnswerKey);
    }
    question.Answers.emplace_back("Abbrechen");
    choices.push_back(PrintNothing);
    question.DefaultAnswer = 0;
    // "Abbrechen" is appended last, so its number follows from the count: 1 of two answers, 3 of
    // four.
    question.CancelAnswer = static_cast<int>(choices.size()) - 1;
    // The choices are captured by value, since the answer may come after this method has returned.
    // The sheets are made in the callback, from the log as it is then.
    services_.Dialogs->Ask(question, [this, choices](int answer) {
        if (answer < 0 || static_cast<std::size_t>(answer) >= choices.size())
            return;
        switch (choices[static_cast<std::size_t>(answer)]) {
        case PrintLogSheet:
            print(PrintedWorksheet(), "Das Messprotokoll");
            break;
        case PrintTaskSheet:
            print(PrintedTaskWorksheet(), "Das Arbeitsblatt");
            break;
        case PrintAnswerKey:
            print(MakeAnswerKeySheet(log_.Measured(), state_.DecimalSeparator), "Das Lösungsblatt");
            break;
        case PrintNothing:
            break;
        }
    });
}

void ProtocolPage::print(const Worksheet& sheet, const std::string& what) {
    const vcl::TPrintResult result = services_.Printer->Print(sheet);
    // Every outcome but a failure passes without a message.
    if (result.Outcome != vcl::TPrintOutcome::Failed)
        return;
    // Printing can fail at a file that was to be written; the user then gets the file's own
    // problem instead of a remark about the printer.
    if (!result.Written.Ok()) {
        services_.Dialogs->Tell(
            "Speichern fehlgeschlagen",
            DocumentExport::ProblemText(result.FileName, result.Written, false, KeptNote));
        return;
    }
    // `what` opens the sentence and so brings its article along: with the detail "Papierstau" it
    // reads "Das Arbeitsblatt konnte nicht gedruckt werden (Papierstau)." before the note is
    // added.
    std::string text = what + " konnte nicht gedruckt werden";
    text += result.Detail.empty() ? "." : " (" + result.Detail + ").";
    services_.Dialogs->Tell("Drucken fehlgeschlagen", text + " " + KeptNote);
}

void ProtocolPage::OpenButtonClick() {
    if (!servicesReady())
        return;
    // Captures the page alone, so it can be copied into the callbacks below and run after this
    // method has returned.
    const auto open = [this] {
        OpenLogFile(*services_.Dialogs, [this](const model::LogImport& read) { replaceLog(read); });
    };
    if (!log_.HasUnexportedRows()) {
        open();
        return;
    }
    // Saving first leads on to the opening only if SaveCsv reports success; after a failed or
    // abandoned save, and after any answer but these two, the log stays as it is.
    services_.Dialogs->Ask(UnsavedRowsQuestion("dem Öffnen"), [this, open](int answer) {
        if (answer == SaveFirst)
            SaveCsv([open](bool saved) {
                if (saved)
                    open();
            });
        else if (answer == Discard)
            open();
    });
}

void ProtocolPage::replaceLog(const model::LogImport& read) {
    // A log recorded as a task goes on as one: whatever it is read from, its hidden velocities
    // stay hidden.
    if (read.Task && !mode().Locked)
        LockVelocityHidden();
    // The lock above comes before the rows go in, so refreshing and storing them already follows
    // the hidden mode. A file that is no task leaves an existing lock in place.
    log_.Restore(read.Rows);
    // The file's record of "Prüfen" is the log's now, as its rows are.
    log_.RestoreChecks(read.Checks);
    // The name is the file's, none where it has none: another student's name must not go on
    // into the next save of rows that are not theirs.
    log_.SetStudentName(read.StudentName);
    controls_.NameEdit->SetText(read.StudentName);
    // Called once rows, checks and name are all in place, as it works out from them whether every
    // row is checked and stores the log as a whole.
    logChanged();
    if (!log_.Empty())
        selectRow(0);
}

// Compares the name after reading it, so typing that makes no difference to it is not stored.
// Table and chart do not show the name, so storing is enough and an offered undo stays.
void ProtocolPage::NameEditChange(const std::string& text) {
    std::string name = model::StudentNameFromTyped(text);
    if (name == log_.StudentName())
        return;
    log_.SetStudentName(std::move(name));
    keep();
}

// Tests just the two services it needs, so the log is stored even where printing or copying is not
// available.
void ProtocolPage::keep() {
    if (services_.Store == nullptr || services_.Dialogs == nullptr)
        return;
    keeper_.Keep(*services_.Store, *services_.Dialogs, log_, pages::StoreOptionsFor(mode()));
}

void ProtocolPage::OfferStoredLog() {
    if (services_.Store == nullptr || services_.Dialogs == nullptr)
        return;
    LogStoreKeeper::Offer(
        *services_.Store, *services_.Dialogs,
        [this](const model::LogImport& read) {
            // Goes through logChanged and so stores the log again; Kept() is asked afterwards and
            // speaks of that attempt.
            replaceLog(read);
            return keeper_.Kept();
        },
        [this](const model::LogImport& read) {
            // A task's log hides the velocities while its question is shown:
            // the measurement view beside it would show them otherwise.
            if (read.Task && !mode().Locked)
                LockVelocityHidden();
        });
}

void ProtocolPage::DiscardStoredLog() {
    if (services_.Store != nullptr)
        services_.Store->Clear();
}

// The views change the drawing and not the rows, so the table, its selection and the undo are left
// untouched.
void ProtocolPage::ChangeChartView(bool pages::LogMode::*view, bool shown) {
    state_.Mode.*view = shown;
    ChartPaintBoxPaint();
}

void ProtocolPage::LockVelocityHidden() {
    vcl::TCheckBox& box = *controls_.SelfComputeCheckBox;
    box.SetChecked(true);
    box.SetLocked(true);
    box.SetAccessibleDescription("Von der Lehrkraft festgelegt: Die Rotationsgeschwindigkeit "
                                 "bleibt ausgeblendet und wird aus der Frequenz berechnet");
    // Set before the call below, which reads it to decide that the velocities stay hidden. Nothing
    // in this class takes the lock back.
    state_.Mode.Locked = true;
    SelfComputeCheckBoxClick(true);
}

void ProtocolPage::SelfComputeCheckBoxClick(bool checked) {
    // A locked box shows the teacher's choice, whatever reaches it.
    state_.Mode.VelocityHidden = mode().Locked || checked;
    // Written back from the mode and not from the argument: if a locked box is unchecked,
    // `checked` is false, the mode stays hidden and the box is checked again.
    controls_.SelfComputeCheckBox->SetChecked(mode().VelocityHidden);
    controls_.CheckButton->SetEnabled(mode().VelocityHidden);
    // Worked out here because logChanged is not called: the rows are the same, and an offered undo
    // should survive a change of view.
    state_.Mode.EveryRowChecked = log_.EveryRowChecked();
    // The store follows the mode, so it holds no velocity the students are now computing.
    keep();
    // The new columns keep the row the user was at, ready for entering a value.
    const int selected = state_.SelectedRow;
    refresh();
    selectRow(selected);
    if (VelocityShownChanged)
        VelocityShownChanged();
}

void ProtocolPage::CheckButtonClick() {
    if (!mode().VelocityHidden)
        return;
    // One row with an own value is enough; rows without one are passed over by the check and do
    // not prevent it.
    const bool anyOwn =
        std::any_of(log_.Rows().begin(), log_.Rows().end(),
                    [](const model::LogRow& row) { return row.StudentVelocityKms.has_value(); });
    if (!anyOwn) {
        if (services_.Dialogs != nullptr)
            services_.Dialogs->Tell("Prüfen",
                                    "Es gibt noch keinen eigenen Wert zum Prüfen. Trage zuerst "
                                    "in der Spalte „v eigen“ die Geschwindigkeit ein, die du "
                                    "aus der Frequenz berechnet hast. Geprüft werden nur Zeilen "
                                    "mit eigenem Wert.");
        return;
    }
    // Kept because logChanged writes the rows anew when the check adds something, and that clears
    // the selection.
    const int selected = state_.SelectedRow;
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Only values not judged before count as attempts; pressing again judges nothing new.
    if (log_.Check(model::CheckTimeText(now), state_.MassModel.Used) > 0)
        logChanged();
    selectRow(selected);
    // Spoken even when nothing new was judged, so pressing the button again repeats the score.
    announce("Prüfung: " + model::ScoreText(log_) + " (erste Versuche).");
}

void ProtocolPage::LogTableCellEdited(int row, const std::string& text) {
    if (!mode().VelocityHidden || row < 0 || static_cast<std::size_t>(row) >= log_.Size())
        return;
    const model::StudentVelocityEntry entry =
        model::ReadStudentVelocity(text, state_.DecimalSeparator);
    // The text is refused and the log keeps its earlier value. The row is remembered so that
    // DismissCellMessage can find the message again.
    if (!entry.Error.empty()) {
        controls_.LogTable->ShowCellError(row, vcl::ShownMessage(entry.Error));
        state_.CellMessageRow = row;
        return;
    }
    const auto index = static_cast<std::size_t>(row);
    // An entry equal to the stored value is no change: it clears a message left from an earlier
    // attempt but does not call logChanged, which would end an offered undo.
    if (log_.Rows()[index].StudentVelocityKms == entry.VelocityKms) {
        DismissCellMessage();
        return;
    }
    log_.SetStudentVelocity(index, entry.VelocityKms);
    logChanged();
    selectRow(row);
    // Read back from the log and formatted as the table does it, so what is heard is what was
    // stored and not what was typed.
    announce(spoken::OwnVelocityStoredAnnouncement(
        log_.Rows()[index].Position,
        model::StudentVelocityText(log_.Rows()[index], state_.DecimalSeparator)));
}

// Printer and store are left out on purpose of the test: PrintButtonClick and keep look for them
// themselves, and the other actions work without them.
bool ProtocolPage::servicesReady() const {
    return services_.Dialogs && services_.Writer && services_.Clipboard && services_.PngEncoder;
}
