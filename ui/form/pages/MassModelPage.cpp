/*
 * Draws and describes a mass model whose three parameters lie in the form's shared state. The
 * functions in mass_page turn those parameters, the published rows and the log into chart content,
 * a formatted document and one line of plain text. The page's handlers write a value into the
 * state and then redraw from it, so sliders, edits, figures and chart follow from the same
 * numbers. Drawing on screen depends on the state naming this page as the open one, while the
 * chart image for export and print is drawn on a canvas of its own.
 */
#include "ui/form/pages/MassModelPage.h"

#include "model/enclosed_mass.h"
#include "model/mass_model_fit.h"
#include "model/number_format.h"
#include "model/rotation_curve.h"
#include "model/student_name.h"
#include "ui/form/exports/DocumentExport.h"
#include "ui/form/pages/AccessibleTexts.h"

#include <cmath>
#include <utility>

namespace mass_page {

namespace {

using rich::BlockKind;
using rich::Run;

// The halo's curve in straight pieces a quarter kpc long: well within a pixel.
constexpr int HaloSamplesPerKpc = 4;
// Page Up and Page Down move this many steps.
constexpr int PageSteps = 10;

// Poor leaves the switch and shares the last return, so the function yields a text on every path,
// even for a value outside the three cases.
const char* VerdictText(model::FitVerdict verdict) {
    switch (verdict) {
    case model::FitVerdict::Good:
        return "passt gut";
    case model::FitVerdict::Fair:
        return "passt mäßig";
    case model::FitVerdict::Poor:
        break;
    }
    return "passt nicht";
}

// In the table's unit, 10^10 solar masses, with one decimal.
std::string MassUnits(double solarMasses, std::string_view separator) {
    // 1.53·10^11 solar masses become 15.3 here; the power of ten is not part of the text, so the
    // caller has to write it, as MassLine does.
    return model::FormatFixed(solarMasses / model::MassUnitSolarMasses, 6, 1, separator);
}

// Expects a value that is already in percent: a share passed as the fraction 0.73 would come out
// as 1 %, not 73 %. The no-break space keeps number and sign on one line.
std::string Percent(double percent, std::string_view separator) {
    return model::FormatFixed(percent, 4, 0, separator) + rich::NoBreakSpace + "%";
}

// Figures, summary and spoken announcement share this format, so a reader and a listener get the
// same digits.
std::string ChiSquaredText(double value, std::string_view separator) {
    return model::FormatFixed(value, 8, 2, separator);
}

// "M_name = m · 10^10 Sonnenmassen"
std::vector<Run> MassLine(const char* index, double solarMasses, std::string_view separator) {
    // The exponent and the index are runs of their own because they are set raised and lowered;
    // the no-break spaces keep the equation from being torn apart at a line's end.
    return {rich::Variable("M"), rich::Sub(index),
            rich::Text(std::string(" =") + rich::NoBreakSpace + MassUnits(solarMasses, separator) +
                       rich::NoBreakSpace + "·" + rich::NoBreakSpace + "10"),
            rich::Sup("10"), rich::Text(std::string(rich::NoBreakSpace) + "Sonnenmassen")};
}

} // namespace

// Snaps the value first, then counts the steps from the minimum. The quotient of two doubles can
// fall just short of a whole number: with a minimum of 0 and a step of 0.1, 0.3 gives
// 2.9999999999999996, which a plain cast would turn into 2 and lround turns into 3.
int StepOf(double value, const model::ParameterRange& range) {
    return static_cast<int>(
        std::lround((model::OnSliderStep(value, range) - range.Minimum) / range.Step));
}

// The way back from StepOf: with a minimum of 0.5 and a step of 0.1, step 3 stands for 0.8. The
// sum goes through the same OnSliderStep as StepOf and the best fit use, so a value comes out by
// one rule whichever way it was set.
double ValueOf(int step, const model::ParameterRange& range) {
    return model::OnSliderStep(range.Minimum + step * range.Step, range);
}

// This and the next two functions serve the sliders' spoken values, the edits, the summary and the
// announcement; a change of decimals here reaches all of them.
std::string MassToLightText(double value, std::string_view separator) {
    return model::FormatFixed(value, 4, 2, separator);
}

std::string CoreRadiusText(double value, std::string_view separator) {
    return model::FormatFixed(value, 4, 1, separator) + rich::NoBreakSpace + "kpc";
}

std::string AsymptoticSpeedText(double value, std::string_view separator) {
    return model::FormatFixed(value, 4, 0, separator) + rich::NoBreakSpace + "km/s";
}

// Builds everything anew from the state on each call and keeps nothing, so a caller need only
// change the state and draw again.
chart::ChartContent ChartContentFor(const pages::FormState& state, const model::MeasurementLog& log,
                                    const std::string& decimalSeparator) {
    const pages::MassModelView& view = state.MassModel;
    const model::MassModelParameters& p = view.Parameters;
    const model::MassModelData data = model::PublishedMassModel();
    chart::ChartContent content;
    content.DecimalSeparator = decimalSeparator;
    chart::MassModelCurves curves;
    curves.Source = std::string(SourceText);
    // The curves start at the centre, where nothing orbits.
    const auto along = [&data](bool shown, auto speedAt) {
        chart::CurveLine line;
        // A curve that is switched off stays without points, not even the one at the centre.
        if (!shown)
            return line;
        line.Points.push_back({0, 0});
        for (const model::MassModelRow& row : data)
            line.Points.push_back({row.RadiusKpc, speedAt(row)});
        return line;
    };
    curves.Gas =
        along(view.Gas, [](const model::MassModelRow& row) { return model::GasSpeedKms(row); });
    curves.Stars = along(view.Stars, [&p](const model::MassModelRow& row) {
        return model::StarSpeedKms(row, p.MassToLight);
    });
    curves.Visible = along(view.Visible, [&p](const model::MassModelRow& row) {
        return model::VisibleSpeedKms(row, p.MassToLight);
    });
    // The sum needs all three parameters, the curves above at most the mass-to-light ratio.
    curves.Sum = along(
        view.Sum, [&p](const model::MassModelRow& row) { return model::TotalSpeedKms(row, p); });
    if (view.Halo) {
        // A chart reaching to 30 kpc would give 120 pieces and 121 points, as the loop includes
        // both ends. The cast drops a fraction of a kpc, should the chart's limit have one.
        const int samples = static_cast<int>(chart::MaxRadiusKpc) * HaloSamplesPerKpc;
        for (int i = 0; i <= samples; ++i) {
            // The cast makes this a division of doubles; in whole numbers samples 0 to 3 would all
            // land on radius 0.
            const double r = static_cast<double>(i) / HaloSamplesPerKpc;
            curves.Halo.Points.push_back(
                {r, model::HaloSpeedKms(r, p.CoreRadiusKpc, p.AsymptoticSpeedKms)});
        }
    }
    if (view.Published)
        for (const model::MassModelRow& row : data)
            curves.Published.push_back({row.RadiusKpc, row.ObservedKms, row.ErrorKms});
    content.MassModel = std::move(curves);
    // Their own values where they computed them, else the program's that they recorded.
    if (view.Own)
        content.StudentPoints = state.Mode.VelocityHidden ? model::StudentCurvePoints(log)
                                                          : model::RotationCurvePoints(log);
    return content;
}

// Works out the fit and the masses from the same rows and parameters, then appends the blocks in
// reading order. FiguresSummary repeats these calculations for its plain text, so a figure changed
// here has to be changed there too.
rich::Document Figures(const model::MassModelParameters& parameters, std::string_view separator) {
    const model::MassModelData data = model::PublishedMassModel();
    const double chiSquared = model::ChiSquaredPerPoint(data, parameters);
    const model::EnclosedMasses masses = model::MassesAtLastRadius(data, parameters);
    rich::Document page;
    page.push_back({BlockKind::Section, {rich::Text("Wie gut passt das Modell?")}});
    // The verdict is taken from the unrounded value, not from the two decimals shown, so two fits
    // that read alike can still carry different verdicts when they lie on either side of a limit.
    page.push_back({BlockKind::Formula,
                    {rich::Variable("χ"), rich::Sup("2"), rich::Text("/"), rich::Variable("N"),
                     rich::Text(std::string(" =") + rich::NoBreakSpace +
                                ChiSquaredText(chiSquared, separator) + ": " +
                                VerdictText(model::VerdictOf(chiSquared)))}});
    // The number of points is taken from the data, so the sentence stays right if rows are added
    // or removed.
    page.push_back({BlockKind::Paragraph,
                    {rich::Text("über die " + std::to_string(data.size()) +
                                " veröffentlichten Punkte, jeder mit seinem Fehler gewichtet")}});
    page.push_back({BlockKind::Section,
                    {rich::Text("Masse innerhalb "), rich::Variable("r"),
                     rich::Text(std::string(" =") + rich::NoBreakSpace +
                                model::FormatFixed(masses.RadiusKpc, 5, 2, separator) +
                                rich::NoBreakSpace + "kpc")}});
    page.push_back({BlockKind::Formula, MassLine("gesamt", masses.Total, separator)});
    std::vector<Run> measured = {rich::Text("gemessen: ")};
    // Held in a variable because the insertion below needs begin and end of one and the same
    // vector; calling MassLine twice would give iterators into two different ones.
    const std::vector<Run> measuredMass = MassLine("obs", masses.Measured, separator);
    measured.insert(measured.end(), measuredMass.begin(), measuredMass.end());
    page.push_back({BlockKind::Formula, std::move(measured)});
    page.push_back({BlockKind::Formula, MassLine("sichtbar", masses.Visible, separator)});
    page.push_back({BlockKind::Formula, MassLine("Halo", masses.Halo, separator)});
    page.push_back({BlockKind::Formula,
                    {rich::Text("Dunkler Anteil "), rich::Variable("M"), rich::Sub("Halo"),
                     rich::Text("/"), rich::Variable("M"), rich::Sub("gesamt"),
                     rich::Text(std::string(" =") + rich::NoBreakSpace +
                                Percent(masses.DarkSharePercent(), separator))}});
    // SourceText is a view, which + does not join with a literal, hence the string made from it.
    page.push_back({BlockKind::Paragraph,
                    {rich::Text(std::string(SourceText) + "; Radien und Massen umgerechnet auf " +
                                model::FormatGeneral(model::ProgramDistanceMpc, separator) +
                                rich::NoBreakSpace + "Mpc")}});
    return page;
}

// Text without markup: index and symbols that Figures sets as separate runs are written out in
// line, since a screen reader's description and a printed line take a plain string.
std::string FiguresSummary(const model::MassModelParameters& parameters,
                           std::string_view separator) {
    const model::MassModelData data = model::PublishedMassModel();
    const double chiSquared = model::ChiSquaredPerPoint(data, parameters);
    const model::EnclosedMasses masses = model::MassesAtLastRadius(data, parameters);
    return "Υ = " + MassToLightText(parameters.MassToLight, separator) +
           ", R_c = " + CoreRadiusText(parameters.CoreRadiusKpc, separator) +
           ", V∞ = " + AsymptoticSpeedText(parameters.AsymptoticSpeedKms, separator) +
           "; χ²/N = " + ChiSquaredText(chiSquared, separator) + ", " +
           VerdictText(model::VerdictOf(chiSquared)) + "; dunkler Anteil der Masse innerhalb " +
           model::FormatFixed(masses.RadiusKpc, 5, 2, separator) + rich::NoBreakSpace +
           "kpc: " + Percent(masses.DarkSharePercent(), separator);
}

} // namespace mass_page

// Keeps references to state and log, which must outlive the page. The sliders count in whole steps
// from 0 at the range's minimum, so each needs just its highest step: a range from 0 to 300 in
// steps of 5 ends at step 60. This is done before showValues sets a first position.
MassModelPage::MassModelPage(const TMassModelControls& controls, pages::FormState& state,
                             const model::MeasurementLog& log)
    : controls_(controls), state_(state), log_(log) {
    const auto range = [](vcl::TTrackBar* bar, const model::ParameterRange& r) {
        bar->SetRange(mass_page::StepOf(r.Maximum, r), mass_page::PageSteps);
    };
    range(controls_.MassToLightTrackBar, model::MassToLightRange);
    range(controls_.CoreRadiusTrackBar, model::CoreRadiusRange);
    range(controls_.AsymptoticSpeedTrackBar, model::AsymptoticSpeedRange);
}

// The pointers are kept but not owned, so the services must live as long as the page may use them.
// Without them the page still shows and calculates; SaveChartButtonClick alone needs them and does
// nothing while one is null.
void MassModelPage::SetServices(vcl::TDialogs* dialogs, vcl::TFileWriter* writer,
                                vcl::TPngEncoder* encoder) {
    dialogs_ = dialogs;
    writer_ = writer;
    encoder_ = encoder;
}

// While the page is closed there is nothing to rewrite: Show draws it with the separator valid at
// that time.
void MassModelPage::DecimalSeparatorChanged() {
    if (shown())
        redraw();
}

void MassModelPage::ShowOffer() {
    const bool offered = state_.MassModelOffered();
    // The form asks after every control's event, a slider's steps included; a page rewrites the
    // button's text for each, and restyles what is around it.
    if (offerShown_ == offered)
        return;
    // An optional without a value equals neither true nor false, so the first call gets past the
    // comparison and writes the button's texts whatever the state is.
    offerShown_ = offered;
    controls_.MassModelButton->SetEnabled(offered);
    controls_.MassModelButton->SetCaption(offered ? "Massenmodell"
                                                  : "Massenmodell: erst alle prüfen");
    controls_.MassModelButton->SetAccessibleDescription(
        offered ? "Vergleicht die Messung mit Gas, Sternen und einem dunklen Halo"
                : "Erst wenn jede Zeile einen geprüften eigenen Wert hat: das Massenmodell zeigt "
                  "Kurven nahe an den gesuchten Geschwindigkeiten");
}

// The form has to name this page as the open one in the state before calling this; otherwise
// ChartPaintBoxPaint returns at once and sliders and figures are filled in beside an undrawn
// chart.
void MassModelPage::Show() {
    // Read again by PrintedSections, and by the log page when it records a check. Nothing in this
    // class sets it back.
    state_.MassModel.Used = true;
    redraw();
}

// Copies in one direction, from the state to the controls. Slider and edit get the same text, so
// what is heard at the slider is what stands beside it.
void MassModelPage::showValues() {
    const model::MassModelParameters& p = state_.MassModel.Parameters;
    const auto show = [](vcl::TTrackBar* bar, vcl::TEdit* edit, double value,
                         const model::ParameterRange& range, const std::string& shownText) {
        bar->SetPosition(mass_page::StepOf(value, range));
        bar->SetValueText(shownText);
        edit->SetText(shownText);
    };
    show(controls_.MassToLightTrackBar, controls_.MassToLightEdit, p.MassToLight,
         model::MassToLightRange,
         mass_page::MassToLightText(p.MassToLight, state_.DecimalSeparator));
    show(controls_.CoreRadiusTrackBar, controls_.CoreRadiusEdit, p.CoreRadiusKpc,
         model::CoreRadiusRange,
         mass_page::CoreRadiusText(p.CoreRadiusKpc, state_.DecimalSeparator));
    show(controls_.AsymptoticSpeedTrackBar, controls_.AsymptoticSpeedEdit, p.AsymptoticSpeedKms,
         model::AsymptoticSpeedRange,
         mass_page::AsymptoticSpeedText(p.AsymptoticSpeedKms, state_.DecimalSeparator));
}

// The order matters little, as all three parts read the state, but the state must be written
// before the call. Controls and figures are filled in even while the page is closed; the chart
// checks for itself.
void MassModelPage::redraw() {
    showValues();
    controls_.MassFiguresText->SetDocument(
        mass_page::Figures(state_.MassModel.Parameters, state_.DecimalSeparator));
    ChartPaintBoxPaint();
}

void MassModelPage::ChartPaintBoxPaint() {
    if (!shown())
        return;
    controls_.MassChartPaintBox->Refresh();
    chart::DrawRotationChart(controls_.MassChartPaintBox->Canvas(),
                             mass_page::ChartContentFor(state_, log_, state_.DecimalSeparator));
    // Set with every drawing, so the description gives the parameters the picture was made from.
    controls_.MassChartPaintBox->SetAccessibleDescription(
        "Massenmodell: " +
        mass_page::FiguresSummary(state_.MassModel.Parameters, state_.DecimalSeparator));
}

// The handlers of the three sliders store the value first and redraw afterwards; the redraw also
// writes the slider's position back from the state, which therefore decides what is shown.
void MassModelPage::MassToLightTrackBarChange(int step) {
    state_.MassModel.Parameters.MassToLight = mass_page::ValueOf(step, model::MassToLightRange);
    redraw();
}

void MassModelPage::CoreRadiusTrackBarChange(int step) {
    state_.MassModel.Parameters.CoreRadiusKpc = mass_page::ValueOf(step, model::CoreRadiusRange);
    redraw();
}

void MassModelPage::AsymptoticSpeedTrackBarChange(int step) {
    state_.MassModel.Parameters.AsymptoticSpeedKms =
        mass_page::ValueOf(step, model::AsymptoticSpeedRange);
    redraw();
}

// The fit depends on the published rows alone, not on the students' points or on where the sliders
// stand, so pressing the button again gives the same values.
void MassModelPage::BestFitButtonClick() {
    if (!shown())
        return;
    const model::MassModelParameters best = model::BestFit(model::PublishedMassModel());
    // On the sliders' steps, so the figures are those of the values the sliders show.
    state_.MassModel.Parameters = {
        model::OnSliderStep(best.MassToLight, model::MassToLightRange),
        model::OnSliderStep(best.CoreRadiusKpc, model::CoreRadiusRange),
        model::OnSliderStep(best.AsymptoticSpeedKms, model::AsymptoticSpeedRange)};
    redraw();
    if (Announce) {
        // Read after the snapping, so the spoken values are those on the sliders. For the same
        // reason χ² is worked out anew from them: with a step of 0.01 a fitted 0.537 becomes 0.54,
        // whose χ² can lie slightly above the least one.
        const model::MassModelParameters& p = state_.MassModel.Parameters;
        Announce(spoken::BestFitAnnouncement(
            mass_page::MassToLightText(p.MassToLight, state_.DecimalSeparator),
            mass_page::CoreRadiusText(p.CoreRadiusKpc, state_.DecimalSeparator),
            mass_page::AsymptoticSpeedText(p.AsymptoticSpeedKms, state_.DecimalSeparator),
            mass_page::ChiSquaredText(model::ChiSquaredPerPoint(model::PublishedMassModel(), p),
                                      state_.DecimalSeparator)));
    }
}

void MassModelPage::VisibleOnlyButtonClick() {
    if (!shown())
        return;
    // A flat speed of 0 takes the halo out of the model. The core radius is left alone, so raising
    // the speed again brings back a halo of the same core.
    state_.MassModel.Parameters.AsymptoticSpeedKms = 0;
    redraw();
}

// The pointer to member picks the box's flag, so one method serves all the curves. The figures
// depend on the parameters and not on which curves are visible, so drawing the chart is enough.
void MassModelPage::ChangeCurve(bool pages::MassModelView::*curve, bool shown) {
    state_.MassModel.*curve = shown;
    ChartPaintBoxPaint();
}

vcl::PixelImage MassModelPage::ChartImage(double scale) {
    vcl::TCanvas& shownCanvas = controls_.MassChartPaintBox->Canvas();
    vcl::PixelImage image;
    // The canvas counts device pixels, so its size is first taken back to logical ones: 1200
    // pixels at a screen scale of 1.5 are 800, and at `scale` 2 the image is 1600 wide. Rounding
    // comes before the multiplication because an uneven screen scale leaves fractions, as in 1001
    // / 1.25 = 800.8.
    const double logicalWidth = std::round(shownCanvas.Image().Width() / shownCanvas.Scale());
    const double logicalHeight = std::round(shownCanvas.Image().Height() / shownCanvas.Scale());
    image.Reset(static_cast<int>(logicalWidth * scale), static_cast<int>(logicalHeight * scale));
    vcl::TCanvas canvas(image);
    canvas.SetScale(scale);
    // Handed over from the page's canvas, so the copy is painted by the same means as the chart on
    // screen.
    canvas.SetSmoothPainter(shownCanvas.SmoothPainter());
    chart::DrawRotationChart(canvas,
                             mass_page::ChartContentFor(state_, log_, state_.DecimalSeparator));
    return image;
}

// Both conditions are tested on each call because they change separately: a page once used stays
// marked as used, even when the velocities are hidden again afterwards.
std::vector<WorksheetSection> MassModelPage::PrintedSections(double scale) {
    if (!state_.MassModel.Used || !state_.MassModelOffered())
        return {};
    WorksheetSection section;
    section.Heading = "Massenmodell";
    section.Lines = {
        mass_page::FiguresSummary(state_.MassModel.Parameters, state_.DecimalSeparator),
        std::string(mass_page::SourceText)};
    section.Picture = {"massenmodell.png", ChartImage(scale)};
    section.PictureDescription = "Massenmodell: gemessene Rotationskurve, Gas, Sterne und Halo";
    return {std::move(section)};
}

void MassModelPage::SaveChartButtonClick() {
    if (!shown() || dialogs_ == nullptr || writer_ == nullptr || encoder_ == nullptr)
        return;
    // The resolution of the log's saved chart, so both print at the size they are shown.
    constexpr double ExportScale = 2;
    // Twice the pixels at twice the density keep the size: a chart 800 logical pixels wide has
    // 1600 in the file, and 1600 / 192 is the same 8.33 inches as 800 / 96.
    constexpr double ExportDotsPerInch = 96 * ExportScale;
    const vcl::PixelImage image = ChartImage(ExportScale);
    DocumentExport exporter(*dialogs_, *writer_);
    // The callback is empty because nothing in the page's state depends on whether the image was
    // saved.
    exporter.Save({"Diagramm speichern",
                   model::SuggestedFileName("massenmodell", log_.StudentName(), "png"),
                   "PNG-Bilder", "png"},
                  encoder_->EncodePng(image, ExportDotsPerInch), "", [](bool) {});
}
