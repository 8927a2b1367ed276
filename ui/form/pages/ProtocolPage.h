// The "Messprotokoll" page: the log of recorded readings as a table and as a rotation-curve
// chart, with its exports and the two classroom modes ("Kepler-Erwartung", "v selbst
// berechnen"). The form owns it; the edition binds the page's controls to its handlers.
#pragma once

#include "model/log_export.h"
#include "model/measurement_log.h"
#include "ui/form/Controls.h"
#include "ui/form/FormControls.h"
#include "ui/form/FormState.h"
#include "ui/form/drawing/RotationChart.h"
#include "ui/form/exports/ExportServices.h"
#include "ui/form/exports/Worksheet.h"
#include "ui/form/pages/LogTableText.h"
#include "ui/form/services/LogStore.h"
#include "ui/form/services/LogStoreKeeper.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TProtocolServices {
    vcl::TDialogs* Dialogs = nullptr;
    vcl::TFileWriter* Writer = nullptr;
    vcl::TClipboard* Clipboard = nullptr;
    vcl::TPngEncoder* PngEncoder = nullptr;
    // Where the log is kept between runs; without one it lives only while the program runs.
    vcl::TLogStore* Store = nullptr;
    vcl::TPrinter* Printer = nullptr;
};

class ProtocolPage {
public:
    // The page shows and changes the form's state: its mode, and whether it is open.
    ProtocolPage(const TProtocolControls& controls, pages::FormState& state);

    void SetServices(const TProtocolServices& services) { services_ = services; }
    // The form's decimal separator changed: the table and the chart write their numbers again.
    void DecimalSeparatorChanged();

    // The form has opened the page: shows the log with the row of `currentPosition` selected, or
    // else the first row, so that Delete works at once.
    void Show(int currentPosition);

    void Record(int position);
    [[nodiscard]] const model::MeasurementLog& Log() const { return log_; }
    [[nodiscard]] bool HasUnexportedRows() const { return log_.HasUnexportedRows(); }

    // A task for the class: "v selbst berechnen" on, and its box locked.
    void LockVelocityHidden();
    // Started by the teacher: "Drucken…" offers the key as well, even with an empty log.
    void OfferAnswerKey() { answerKeyOffered_ = true; }
    // Called after the mode changed, so the form can hide or show its own velocity reading.
    std::function<void()> VelocityShownChanged;
    // Called after every change of the log's rows or of what they hold, before the next input.
    std::function<void()> LogChanged;
    // Makes a result heard by screen readers at once: "Prüfen", a deletion and its undoing, a
    // stored own value.
    std::function<void(const std::string&)> Announce;
    // Further parts of the printed log sheet, drawn at the given scale: the mass model, once the
    // students have used it.
    std::function<std::vector<WorksheetSection>(double scale)> PrintedSections;

    // The table's titles and texts as the page shows them now.
    [[nodiscard]] TLogTableText TableText() const;

    // Saves the log as CSV where the user chooses; `done` learns whether it was saved.
    void SaveCsv(const std::function<void(bool saved)>& done);

    // Offers the logs that windows now gone left behind; the edition calls it once, after the first
    // frame is on screen.
    void OfferStoredLog();
    // The user chose to drop the unsaved rows at the end: the next start offers nothing.
    void DiscardStoredLog();

    // Handlers of the page's controls.
    void DeleteRowButtonClick();
    void DeleteAllButtonClick();
    void CopyButtonClick();
    void SaveCsvButtonClick();
    void SaveChartButtonClick();
    // Reads a saved log back, asking first about rows that no file holds yet.
    void OpenButtonClick();
    void PrintButtonClick();
    // Brings back the rows of the last deletion, until the log changes otherwise.
    void UndoButtonClick();
    // The student typed in the name field, which now holds `text`: the log keeps what a name may
    // hold.
    void NameEditChange(const std::string& text);
    // The user selected a row of the table (-1: none).
    void LogTableRowSelected(int row);
    // "v selbst berechnen" ticked or cleared by the user; a locked box keeps the teacher's choice.
    void SelfComputeCheckBoxClick(bool checked);
    void CheckButtonClick();
    // A box that changes only the chart's view ("Kepler-Erwartung", "Masse M(r) zeigen").
    void ChangeChartView(bool pages::LogMode::*view, bool shown);
    // The user finished editing the students' velocity of a row: kept, cleared, or refused with
    // a message at the cell.
    void LogTableCellEdited(int row, const std::string& text);
    // Escape on the page takes back a refused value's message first; true when there was one.
    bool DismissCellMessage();
    // Draws the chart again while the page is shown; the form calls it when the chart's paint
    // box has a new size.
    void ChartPaintBoxPaint();

    // A saved chart has this many pixels per logical pixel, enough for a printed worksheet.
    static constexpr double ChartExportScale = 2;
    // Its file says so, so that a document places it at the size the page shows it.
    static constexpr double ChartExportDotsPerInch = 96 * ChartExportScale;
    // A printed chart has this many: about 340 dots per inch at its printed width.
    static constexpr double ChartPrintScale = 4;

    // The log on a worksheet, as the page shows it now: hidden velocities stay hidden.
    [[nodiscard]] Worksheet PrintedWorksheet();
    // The task's worksheet for the log as it is now: the students' own values only.
    [[nodiscard]] Worksheet PrintedTaskWorksheet();
    // The answers of "Drucken…"'s question, in their order; the key comes before "Abbrechen" only
    // where it is offered.
    enum PrintChoice { PrintLogSheet, PrintTaskSheet, PrintNothing, PrintAnswerKey };

private:
    [[nodiscard]] const pages::LogMode& mode() const { return state_.Mode; }
    void announce(const std::string& text) const;
    [[nodiscard]] bool shown() const { return state_.LogPageShown(); }
    // What every export of the log holds now.
    [[nodiscard]] model::ExportOptions exportOptions() const;
    void refresh();
    // Shows the changed log and tells LogChanged.
    void logChanged();
    // Writes the log to the store, or empties it.
    void keep();
    void replaceLog(const model::LogImport& read);
    // The row of the position, or -1.
    [[nodiscard]] int rowOf(int position) const;
    void showRows();
    // Selects the row in the state and shows it (-1: none).
    void selectRow(int row);
    // The chart as the page shows it now.
    [[nodiscard]] chart::ChartContent chartContent() const;
    // A chart of the shown one's size, `scale` times as many pixels.
    [[nodiscard]] vcl::PixelImage chartImage(double scale, const chart::ChartContent& content);
    // Prints one of the two sheets; a failure is told, `what` naming the sheet.
    void print(const Worksheet& sheet, const std::string& what);
    // Tells that the log is empty, if it is.
    bool toldEmpty(const std::string& title);
    [[nodiscard]] bool servicesReady() const;

    TProtocolControls controls_;
    pages::FormState& state_;
    TProtocolServices services_;
    model::MeasurementLog log_;
    LogStoreKeeper keeper_;
    bool answerKeyOffered_ = false;
    // The rows before the last deletion; empty when there is nothing to take back.
    std::optional<std::vector<model::LogRow>> beforeDeletion_;
    // Drops the deletion that could be taken back: the log has changed since.
    void forgetDeletion();
    // The rows as they were before the deletion just made, to take it back.
    void keepForUndo(std::vector<model::LogRow> before);
};
