#include "ui/form/ProtocolPage.h"

#include "model/kepler_expectation.h"
#include "model/log_export.h"
#include "model/rotation_curve.h"
#include "ui/form/DocumentExport.h"
#include "ui/form/InputRules.h"
#include "ui/form/RotationChart.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr const char* KeptNote = "Die Messwerte bleiben im Protokoll erhalten.";
constexpr int DeleteAll = 0;

} // namespace

ProtocolPage::ProtocolPage(const TProtocolControls& controls) : controls_(controls) {}

void ProtocolPage::SetDecimalSeparator(const std::string& separator) {
    if (separator == decimalSeparator_)
        return;
    decimalSeparator_ = separator;
    refresh();
}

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
    controls_.LogTable->SelectRow(rowOf(position));
}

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

void ProtocolPage::logChanged() {
    refresh();
    if (LogChanged)
        LogChanged();
}

void ProtocolPage::showRows() {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(log_.Size());
    const bool hidden = VelocityHidden();
    for (const model::LogRow& row : log_.Rows()) {
        const model::ObservedTexts texts =
            model::FormatObservedQuantities(row.Quantities, decimalSeparator_);
        rows.push_back({std::to_string(row.Position), texts.Angle, texts.Distance, texts.Frequency,
                        hidden ? std::string(input::HiddenVelocityText) : texts.Velocity});
    }
    controls_.LogTable->SetRows(rows);
}

void ProtocolPage::drawChart(vcl::TCanvas& canvas) const {
    chart::ChartContent content;
    content.Points = model::RotationCurvePoints(log_);
    content.SpeedsHidden = VelocityHidden();
    if (controls_.KeplerCheckBox->Checked())
        content.Kepler = model::VisibleDiscEdge();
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
    if (selected < 0 || static_cast<std::size_t>(selected) >= log_.Size())
        return;
    log_.Remove(static_cast<std::size_t>(selected));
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
    services_.Dialogs->Ask(question, [this](int answer) {
        if (answer != DeleteAll)
            return;
        log_.Clear();
        logChanged();
    });
}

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
    services_.Clipboard->SetText(
        model::ClipboardText(log_, {decimalSeparator_, !VelocityHidden()}));
}

void ProtocolPage::SaveCsv(const std::function<void(bool)>& done) {
    if (!servicesReady() || toldEmpty("Messprotokoll speichern")) {
        done(false);
        return;
    }
    DocumentExport exporter(*services_.Dialogs, *services_.Writer);
    const std::string text = model::CsvText(log_, {decimalSeparator_, !VelocityHidden()});
    // The file holds the log as it is now, whatever is recorded while a question waits.
    exporter.Save({"Messprotokoll speichern", "messprotokoll.csv", "CSV-Dateien", "csv"}, text,
                  KeptNote, [this, written = log_.Rows(), done](bool ok) {
                      if (ok) {
                          log_.MarkExported(written);
                          if (LogChanged)
                              LogChanged();
                      }
                      done(ok);
                  });
}

void ProtocolPage::SaveCsvButtonClick() {
    SaveCsv([](bool) {});
}

vcl::PixelImage ProtocolPage::chartImage(double scale) {
    vcl::TCanvas& shown = controls_.ChartPaintBox->Canvas();
    vcl::PixelImage image;
    const double logicalWidth = std::round(shown.Image().Width() / shown.Scale());
    const double logicalHeight = std::round(shown.Image().Height() / shown.Scale());
    image.Reset(static_cast<int>(logicalWidth * scale), static_cast<int>(logicalHeight * scale));
    vcl::TCanvas canvas(image);
    canvas.SetScale(scale);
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
    WorksheetTable table;
    // TEMPORARY until the page's one table text is on main.
    table.Header = {"Pos.", "Winkel in ′", "r in kpc", "f in MHz", "v in km/s"};
    const bool hidden = VelocityHidden();
    for (const model::LogRow& row : log_.Rows()) {
        const model::ObservedTexts texts =
            model::FormatObservedQuantities(row.Quantities, decimalSeparator_);
        table.Rows.push_back({std::to_string(row.Position), texts.Angle, texts.Distance,
                              texts.Frequency,
                              hidden ? std::string(input::HiddenVelocityText) : texts.Velocity});
    }
    return MakeWorksheet(table, chartImage(ChartPrintScale));
}

void ProtocolPage::PrintButtonClick() {
    if (!servicesReady() || services_.Printer == nullptr || toldEmpty("Messprotokoll drucken"))
        return;
    const vcl::TPrintResult result = services_.Printer->Print(PrintedWorksheet());
    if (result.Outcome != vcl::TPrintOutcome::Failed)
        return;
    std::string text = "Das Messprotokoll konnte nicht gedruckt werden";
    text += result.Detail.empty() ? "." : " (" + result.Detail + ").";
    services_.Dialogs->Tell("Drucken fehlgeschlagen", text + " " + KeptNote);
}

void ProtocolPage::KeplerCheckBoxClick() {
    ChartPaintBoxPaint();
}

void ProtocolPage::SelfComputeCheckBoxClick() {
    refresh();
    if (VelocityShownChanged)
        VelocityShownChanged();
}

bool ProtocolPage::servicesReady() const {
    return services_.Dialogs && services_.Writer && services_.Clipboard && services_.PngEncoder;
}
