// The "Messprotokoll" page: the log of recorded readings as a table and as a rotation-curve
// chart, with its exports and the two classroom modes ("Kepler-Erwartung", "v selbst
// berechnen"). The form owns it; the edition binds the page's controls to its handlers.
#pragma once

#include "model/log_export.h"
#include "model/measurement_log.h"
#include "ui/form/Controls.h"
#include "ui/form/ExportServices.h"
#include "ui/form/LogStore.h"
#include "ui/form/LogStoreKeeper.h"
#include "ui/form/LogTableText.h"
#include "ui/form/Worksheet.h"

#include <functional>
#include <string>

struct TProtocolControls {
    vcl::TPanel* ProtocolPanel = nullptr;
    vcl::TLogTable* LogTable = nullptr;
    vcl::TCheckBox* KeplerCheckBox = nullptr;
    vcl::TCheckBox* SelfComputeCheckBox = nullptr;
    vcl::TPaintBox* ChartPaintBox = nullptr;
    vcl::TButton* CheckButton = nullptr;
    vcl::TCheckBox* MassChartCheckBox = nullptr;

    // Whether an edition has bound the page at all.
    [[nodiscard]] bool Complete() const {
        return ProtocolPanel && LogTable && KeplerCheckBox && SelfComputeCheckBox &&
               ChartPaintBox && CheckButton && MassChartCheckBox;
    }
};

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
    explicit ProtocolPage(const TProtocolControls& controls);

    void SetServices(const TProtocolServices& services) { services_ = services; }
    // The separator of the numbers in the table, the chart and the exports.
    void SetDecimalSeparator(const std::string& separator);

    // Opens the page with the row of `currentPosition` selected, or else the first row, so that
    // Delete works at once.
    void Show(int currentPosition);
    void Hide();
    [[nodiscard]] bool Shown() const { return controls_.ProtocolPanel->Visible(); }

    void Record(int position);
    [[nodiscard]] const model::MeasurementLog& Log() const { return log_; }
    [[nodiscard]] bool HasUnexportedRows() const { return log_.HasUnexportedRows(); }

    // "v selbst berechnen": the velocity stays hidden everywhere until it is cleared.
    [[nodiscard]] bool VelocityHidden() const { return controls_.SelfComputeCheckBox->Checked(); }
    // Called after the checkbox changed, so the form can hide or show its own velocity reading.
    std::function<void()> VelocityShownChanged;
    // Called after every change of the log's rows or of what they hold, before the next input.
    std::function<void()> LogChanged;

    // "Prüfen" was pressed in "v selbst berechnen": the program's velocity and a verdict show
    // beside the students' values. Leaving the mode or any change of the log ends it.
    [[nodiscard]] bool Checking() const { return checking_; }
    // The table's titles and texts as the page shows them now.
    [[nodiscard]] TLogTableText TableText() const;
    // What every export of the log holds now: no velocity that is hidden, the students' column
    // while they have one, and the mass from their values in their mode.
    [[nodiscard]] model::ExportOptions CurrentExportOptions() const;

    // Saves the log as CSV where the user chooses; `done` learns whether it was saved.
    void SaveCsv(const std::function<void(bool saved)>& done);

    // Offers the log a crash or a kill left behind; the edition calls it once, after the first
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
    void KeplerCheckBoxClick();
    void SelfComputeCheckBoxClick();
    void CheckButtonClick();
    void MassChartCheckBoxClick();
    // The user finished editing the students' velocity of a row: kept, cleared, or refused with
    // a message at the cell.
    void LogTableCellEdited(int row, const std::string& text);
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

private:
    void refresh();
    // Shows the changed log and tells LogChanged.
    void logChanged();
    // Writes the log to the store, or empties it.
    void keep();
    void replaceLog(const std::vector<model::LogRow>& rows);
    // The row of the position, or -1.
    [[nodiscard]] int rowOf(int position) const;
    void showRows();
    void drawChart(vcl::TCanvas& canvas) const;
    // The chart as the page shows it, `scale` times as many pixels.
    [[nodiscard]] vcl::PixelImage chartImage(double scale);
    // Tells that the log is empty, if it is.
    bool toldEmpty(const std::string& title);
    [[nodiscard]] bool servicesReady() const;

    TProtocolControls controls_;
    TProtocolServices services_;
    model::MeasurementLog log_;
    std::string decimalSeparator_ = ".";
    bool checking_ = false;
    LogStoreKeeper keeper_;
};
