/*
 * Runs the log's page: it holds the log, shows it as table and chart, and saves, opens, copies and
 * prints it. Handlers that change the rows go through logChanged, which ends a check, redraws,
 * updates the backup and informs the listener. Table, clipboard and CSV file take their columns
 * from CurrentExportOptions, which combines the self-compute mode with checking_. Questions and
 * file dialogs answer through callbacks that capture the page, so it must outlive them.
 */
#include "ui/form/ProtocolPage.h"

#include "model/kepler_expectation.h"
#include "model/log_export.h"
#include "model/rotation_curve.h"
#include "model/student_velocity.h"
#include "ui/form/DocumentExport.h"
#include "ui/form/InputRules.h"
#include "ui/form/LogFileOpening.h"
#include "ui/form/RotationChart.h"
#include "ui/form/ShownText.h"
#include "ui/form/UnsavedRowsQuestion.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* KeptNote = "Die Messwerte bleiben im Protokoll erhalten.";
// The position of "Alle löschen" among the answers in DeleteAllButtonClick, not a switch.
constexpr int DeleteAll = 0;
// What a screen reader hears about the chart, for each of its two views.
constexpr const char* SpeedChartDescription =
    "Rotationsgeschwindigkeit gegen den Abstand vom Zentrum, mit den Messwerten der Tabelle";
constexpr const char* MassChartDescription =
    "Eingeschlossene Masse M(r) gegen den Abstand vom Zentrum, aus den Werten der Tabelle";

} // namespace

ProtocolPage::ProtocolPage(const TProtocolControls& controls) : controls_(controls) {
    // The table keeps a callback that points to this page, so the page must stay at its address
    // for as long as the table can report edits.
    controls_.LogTable->CellEdited = [this](int row, const std::string& text) {
        LogTableCellEdited(row, text);
    };
    controls_.CheckButton->SetEnabled(VelocityHidden());
    showRows();
}

void ProtocolPage::SetDecimalSeparator(const std::string& separator) {
    if (separator == decimalSeparator_)
        return;
    decimalSeparator_ = separator;
    refresh();
}

// The panel is made visible before the refresh because ChartPaintBoxPaint does nothing while the
// page is not shown. If the current position has no row, the first row is selected.
void ProtocolPage::Show(int currentPosition) {
    controls_.ProtocolPanel->SetVisible(true);
    refresh();
    if (!log_.Empty()) {
        const int row = rowOf(currentPosition);
        controls_.LogTable->SelectRow(row >= 0 ? row : 0);
    }
    controls_.LogTable->SetFocus();
}

void ProtocolPage::Hide() {
    controls_.ProtocolPanel->SetVisible(false);
}

void ProtocolPage::Record(int position) {
    log_.Record(position);
    logChanged();
    // Selecting comes after logChanged, which has filled the table with the new row; the row is
    // searched by position rather than assumed to be the last.
    controls_.LogTable->SelectRow(rowOf(position));
}

// Returns the index of the first row with this position, or -1 if there is none.
int ProtocolPage::rowOf(int position) const {
    for (std::size_t i = 0; i < log_.Size(); ++i)
        if (log_.Rows()[i].Position == position)
            return static_cast<int>(i);
    return -1;
}

void ProtocolPage::refresh() {
    showRows();
    ChartPaintBoxPaint();
}

// checking_ must be cleared before the refresh, since the columns, the velocities and the chart
// all depend on it. The listener is called last, when table, chart and backup already match the
// log.
void ProtocolPage::logChanged() {
    // A verdict belongs to the values it judged.
    checking_ = false;
    refresh();
    keep();
    if (LogChanged)
        LogChanged();
}

// In self-compute mode before a check, the program's velocity is left out, the students' column is
// present and the mass comes from their values. Pressing the check button adds the program's
// velocity and changes nothing else here. Outside that mode the students' column remains as long
// as at least one row holds a value.
model::ExportOptions ProtocolPage::CurrentExportOptions() const {
    model::ExportOptions options;
    options.DecimalSeparator = decimalSeparator_;
    const bool selfCompute = VelocityHidden();
    options.WithVelocity = !selfCompute || checking_;
    options.WithStudentVelocity =
        selfCompute ||
        std::any_of(log_.Rows().begin(), log_.Rows().end(),
                    [](const model::LogRow& row) { return row.StudentVelocityKms.has_value(); });
    options.MassFromStudents = selfCompute;
    return options;
}

TLogTableText ProtocolPage::TableText() const {
    TLogTableView view;
    view.DecimalSeparator = decimalSeparator_;
    view.SelfCompute = VelocityHidden();
    view.Checking = checking_;
    view.Options = CurrentExportOptions();
    return MakeLogTableText(log_, view);
}

void ProtocolPage::showRows() {
    const TLogTableText table = TableText();
    controls_.LogTable->SetColumns(table.Titles, table.EditableColumn);
    controls_.LogTable->SetRows(table.Rows);
}

// Draws to whichever canvas it is given, so the screen, the saved picture and the printed sheet
// share the same content and check box settings.
void ProtocolPage::drawChart(vcl::TCanvas& canvas) const {
    chart::ChartContent content;
    const bool selfCompute = VelocityHidden();
    content.Points = model::RotationCurvePoints(log_);
    content.StudentPoints = model::StudentCurvePoints(log_);
    content.SpeedsHidden = selfCompute && !checking_;
    if (controls_.MassChartCheckBox->Checked())
        content.Quantity = chart::ChartQuantity::Mass;
    // In their mode the line starts from the students' own v(r0), or is not drawn.
    if (controls_.KeplerCheckBox->Checked())
        content.Kepler = selfCompute ? model::StudentDiscEdge(log_) : model::VisibleDiscEdge();
    content.DecimalSeparator = decimalSeparator_;
    chart::DrawRotationChart(canvas, content);
}

void ProtocolPage::ChartPaintBoxPaint() {
    // Nobody sees the chart while the page is closed; opening it draws the chart anew, so
    // recording and starting up need not.
    if (!Shown())
        return;
    controls_.ChartPaintBox->Refresh();
    drawChart(controls_.ChartPaintBox->Canvas());
}

void ProtocolPage::DeleteRowButtonClick() {
    const int selected = controls_.LogTable->SelectedRow();
    // The selection can be negative when no row is selected, and the sign is tested before the
    // cast, which would turn -1 into a huge index.
    if (selected < 0 || static_cast<std::size_t>(selected) >= log_.Size())
        return;
    log_.Remove(static_cast<std::size_t>(selected));
    // The table has to be rebuilt before a row is selected again. Deleting the last of five rows,
    // index 4, leaves four, and min(4, 3) selects index 3.
    logChanged();
    // The next row moves up into the selection, so rows can be deleted one after another.
    if (!log_.Empty())
        controls_.LogTable->SelectRow(std::min(selected, static_cast<int>(log_.Size()) - 1));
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
    question.DefaultAnswer = 1;
    question.CancelAnswer = 1;
    // The log is cleared in the answer, not here, so nothing may be added after Ask that expects
    // an empty log.
    services_.Dialogs->Ask(question, [this](int answer) {
        if (answer != DeleteAll)
            return;
        log_.Clear();
        logChanged();
    });
}

// Serves as a guard: true means the log is empty and the user has been told, so the caller stops.
// It uses the dialogs without a check, which is why callers test servicesReady first in the same
// condition.
bool ProtocolPage::toldEmpty(const std::string& title) {
    if (!log_.Empty())
        return false;
    services_.Dialogs->Tell(title, "Das Protokoll ist noch leer. „Messwert übernehmen“ (oder die "
                                   "Taste M an der Teleskopsteuerung) trägt die aktuelle Messung "
                                   "ein.");
    return true;
}

void ProtocolPage::CopyButtonClick() {
    if (!servicesReady() || toldEmpty("Messprotokoll kopieren"))
        return;
    services_.Clipboard->SetText(model::ClipboardText(log_, CurrentExportOptions()));
}

// `done` gets false if the services are not ready or the log is empty, so a caller that waits for
// the save, such as OpenButtonClick, is answered in these cases too.
void ProtocolPage::SaveCsv(const std::function<void(bool)>& done) {
    if (!servicesReady() || toldEmpty("Messprotokoll speichern")) {
        done(false);
        return;
    }
    DocumentExport exporter(*services_.Dialogs, *services_.Writer);
    const std::string text = model::CsvText(log_, CurrentExportOptions());
    // The file holds the log as it is now, whatever is recorded while a question waits.
    // Rows count as saved only where the system confirms the file holds them; a download the
    // browser may still refuse leaves them unsaved, and in the store.
    exporter.SaveConfirmed({"Messprotokoll speichern", "messprotokoll.csv", "CSV-Dateien", "csv"},
                           text, KeptNote,
                           [this, written = log_.Rows(), done](bool ok, bool inFile) {
                               // MarkExported gets the copy of the rows taken when saving began,
                               // not the present log, so a measurement recorded in the meantime is
                               // not counted as saved. `done` reports ok even where the file is
                               // unconfirmed; the rows then merely stay unexported.
                               if (ok && inFile) {
                                   log_.MarkExported(written);
                                   keep();
                                   if (LogChanged)
                                       LogChanged();
                               }
                               done(ok);
                           });
}

void ProtocolPage::SaveCsvButtonClick() {
    SaveCsv([](bool) {});
}

// Draws the chart anew at the wanted scale instead of enlarging the screen's pixels. The screen
// canvas is first brought back to its logical size: 1000 pixels at a screen scale of 1.25 are 800
// logical ones, and a scale of 2 gives an image 1600 wide. Rounding before multiplying keeps the
// fractions of the screen scale out of the result.
vcl::PixelImage ProtocolPage::chartImage(double scale) {
    vcl::TCanvas& shown = controls_.ChartPaintBox->Canvas();
    vcl::PixelImage image;
    const double logicalWidth = std::round(shown.Image().Width() / shown.Scale());
    const double logicalHeight = std::round(shown.Image().Height() / shown.Scale());
    image.Reset(static_cast<int>(logicalWidth * scale), static_cast<int>(logicalHeight * scale));
    vcl::TCanvas canvas(image);
    canvas.SetScale(scale);
    // A new canvas does not take over the screen's painter by itself, so it is passed on to have
    // the picture drawn in the same manner.
    canvas.SetSmoothPainter(shown.SmoothPainter());
    drawChart(canvas);
    return image;
}

void ProtocolPage::SaveChartButtonClick() {
    if (!servicesReady())
        return;
    const vcl::PixelImage image = chartImage(ChartExportScale);
    DocumentExport exporter(*services_.Dialogs, *services_.Writer);
    exporter.Save({"Diagramm speichern", "rotationskurve.png", "PNG-Bilder", "png"},
                  services_.PngEncoder->EncodePng(image, ChartExportDotsPerInch), "", [](bool) {});
}

Worksheet ProtocolPage::PrintedWorksheet() {
    TLogTableText text = TableText();
    return MakeWorksheet({std::move(text.Titles), std::move(text.Rows)},
                         chartImage(ChartPrintScale));
}

void ProtocolPage::PrintButtonClick() {
    // The printer is tested separately because servicesReady does not cover it.
    if (!servicesReady() || services_.Printer == nullptr || toldEmpty("Messprotokoll drucken"))
        return;
    const vcl::TPrintResult result = services_.Printer->Print(PrintedWorksheet());
    if (result.Outcome != vcl::TPrintOutcome::Failed)
        return;
    // A failed print with a write problem is reported as a failed save that names the file; other
    // failures are reported as printing problems, with the detail if there is one.
    if (!result.Written.Ok()) {
        services_.Dialogs->Tell(
            "Speichern fehlgeschlagen",
            DocumentExport::ProblemText(result.FileName, result.Written, false, KeptNote));
        return;
    }
    std::string text = "Das Messprotokoll konnte nicht gedruckt werden";
    text += result.Detail.empty() ? "." : " (" + result.Detail + ").";
    services_.Dialogs->Tell("Drucken fehlgeschlagen", text + " " + KeptNote);
}

void ProtocolPage::OpenButtonClick() {
    if (!servicesReady())
        return;
    // The lambda is copied into the question's callback and from there into the save's, because
    // both may run after this function has returned.
    const auto open = [this] {
        OpenLogFile(*services_.Dialogs,
                    [this](const std::vector<model::LogRow>& rows) { replaceLog(rows); });
    };
    if (!log_.HasUnexportedRows()) {
        open();
        return;
    }
    // Saving first opens a file only if the save succeeded, so a failed or cancelled save keeps
    // the log. An answer other than the two handled below does nothing.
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

// Both an opened file and a restored backup arrive here, replacing the whole log. logChanged then
// runs keep, which brings the store in line with the new rows.
void ProtocolPage::replaceLog(const std::vector<model::LogRow>& rows) {
    log_.Restore(rows);
    logChanged();
    if (!log_.Empty())
        controls_.LogTable->SelectRow(0);
}

void ProtocolPage::keep() {
    if (services_.Store == nullptr || services_.Dialogs == nullptr)
        return;
    // The same columns as a file saved now, so a hidden velocity stays out of the store too.
    const bool hidden = VelocityHidden();
    // The backup is written with "." whatever separator the page uses, so changing the display
    // does not alter its number format.
    keeper_.Keep(*services_.Store, *services_.Dialogs, log_, {".", !hidden, true, hidden});
}

void ProtocolPage::OfferStoredLog() {
    if (services_.Store == nullptr || services_.Dialogs == nullptr)
        return;
    LogStoreKeeper::Offer(*services_.Store, *services_.Dialogs,
                          [this](const std::vector<model::LogRow>& rows) { replaceLog(rows); });
}

void ProtocolPage::DiscardStoredLog() {
    if (services_.Store != nullptr)
        services_.Store->Clear();
}

void ProtocolPage::KeplerCheckBoxClick() {
    ChartPaintBoxPaint();
}

void ProtocolPage::SelfComputeCheckBoxClick() {
    // Switching the mode in either direction ends a check. This must precede the refresh, or the
    // check column would still be drawn.
    checking_ = false;
    controls_.CheckButton->SetEnabled(VelocityHidden());
    // The new columns keep the row the user was at, ready for entering a value.
    const int selected = controls_.LogTable->SelectedRow();
    refresh();
    controls_.LogTable->SelectRow(selected);
    if (VelocityShownChanged)
        VelocityShownChanged();
}

void ProtocolPage::CheckButtonClick() {
    // A check needs the self-compute mode, and pressing again during one changes nothing. It lasts
    // until the log changes or the mode is switched.
    if (!VelocityHidden() || checking_)
        return;
    const int selected = controls_.LogTable->SelectedRow();
    checking_ = true;
    refresh();
    controls_.LogTable->SelectRow(selected);
}

void ProtocolPage::MassChartCheckBoxClick() {
    // The description is replaced together with the view, so that a screen reader does not
    // announce the other quantity.
    controls_.ChartPaintBox->SetAccessibleDescription(
        controls_.MassChartCheckBox->Checked() ? MassChartDescription : SpeedChartDescription);
    ChartPaintBoxPaint();
}

// Takes over a velocity typed by a student. Text that cannot be read leaves the log untouched and
// shows its error at the cell; an accepted new value goes through logChanged and so ends a running
// check.
void ProtocolPage::LogTableCellEdited(int row, const std::string& text) {
    if (!VelocityHidden() || row < 0 || static_cast<std::size_t>(row) >= log_.Size())
        return;
    const model::StudentVelocityEntry entry = model::ReadStudentVelocity(text, decimalSeparator_);
    if (!entry.Error.empty()) {
        controls_.LogTable->ShowCellError(row, vcl::ShownMessage(entry.Error));
        return;
    }
    const auto index = static_cast<std::size_t>(row);
    // Entering the value already stored removes an earlier error but skips logChanged, so the
    // verdicts of a running check stay visible.
    if (log_.Rows()[index].StudentVelocityKms == entry.VelocityKms) {
        controls_.LogTable->ShowCellError(row, "");
        return;
    }
    log_.SetStudentVelocity(index, entry.VelocityKms);
    logChanged();
    controls_.LogTable->SelectRow(row);
}

// Printer and store are left out on purpose of this test: the page works without them, and their
// users check for null themselves.
bool ProtocolPage::servicesReady() const {
    return services_.Dialogs && services_.Writer && services_.Clipboard && services_.PngEncoder;
}
