// The "Massenmodell" page: the measured curve against the curves of the gas, the stars and a dark
// halo, with the published measurement of NGC3198 and the students' own points. The students set
// the stars' mass-to-light ratio and the halo by sliders and read off how well the sum fits and
// how much of the mass is dark. The form owns it; it lies over the log's page.
#pragma once

#include "model/mass_model.h"
#include "model/measurement_log.h"
#include "ui/form/Controls.h"
#include "ui/form/FormControls.h"
#include "ui/form/FormState.h"
#include "ui/form/drawing/PixelImage.h"
#include "ui/form/drawing/RotationChart.h"
#include "ui/form/exports/ExportServices.h"
#include "ui/form/exports/Worksheet.h"
#include "ui/form/pages/RichText.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mass_page {

// Cited wherever the published values appear: on the page, in its chart, on the explanation
// page and on the printed sheet.
inline constexpr std::string_view SourceText =
    "Daten: SPARC, Lelli, McGaugh & Schombert 2016, AJ 152, 157";

// The slider's step for a value of the range, and back.
[[nodiscard]] int StepOf(double value, const model::ParameterRange& range);
[[nodiscard]] double ValueOf(int step, const model::ParameterRange& range);

// The chart's content for the state: the published points, the students' own and the curves
// that are switched on.
[[nodiscard]] chart::ChartContent ChartContentFor(const pages::FormState& state,
                                                  const model::MeasurementLog& log,
                                                  const std::string& decimalSeparator);

// χ²/N and its verdict, the masses at the last published radius and the source.
[[nodiscard]] rich::Document Figures(const model::MassModelParameters& parameters,
                                     std::string_view decimalSeparator);
// The same in one line, for a screen reader and the printed sheet.
[[nodiscard]] std::string FiguresSummary(const model::MassModelParameters& parameters,
                                         std::string_view decimalSeparator);
// The three values as the sliders show them beside them.
[[nodiscard]] std::string MassToLightText(double value, std::string_view decimalSeparator);
[[nodiscard]] std::string CoreRadiusText(double value, std::string_view decimalSeparator);
[[nodiscard]] std::string AsymptoticSpeedText(double value, std::string_view decimalSeparator);

} // namespace mass_page

class MassModelPage {
public:
    MassModelPage(const TMassModelControls& controls, pages::FormState& state,
                  const model::MeasurementLog& log);

    void SetServices(vcl::TDialogs* dialogs, vcl::TFileWriter* writer, vcl::TPngEncoder* encoder);
    // The form's decimal separator changed: the page writes its numbers again.
    void DecimalSeparatorChanged();

    // The form opened the page: the sliders show the state's values, the chart and the figures
    // are drawn.
    void Show();
    // The log's button that opens the page: offered only while the program's velocities may be
    // shown, and saying why not.
    void ShowOffer();

    // A slider moved by the user to a step: its value goes into the state, the chart and figures
    // follow.
    void MassToLightTrackBarChange(int step);
    void CoreRadiusTrackBarChange(int step);
    void AsymptoticSpeedTrackBarChange(int step);
    // "Beste Anpassung": the three values at the least χ² within the sliders' ranges.
    void BestFitButtonClick();
    // "Nur sichtbare Materie": no halo.
    void VisibleOnlyButtonClick();
    // A curve's box switched on or off.
    void ChangeCurve(bool pages::MassModelView::*curve, bool shown);
    void SaveChartButtonClick();
    // Draws the chart again while the page is shown; the form calls it on a new size.
    void ChartPaintBoxPaint();
    // Makes a result heard by screen readers at once: the best fit's values.
    std::function<void(const std::string&)> Announce;

    // The chart at `scale` pixels per logical pixel, at the size the page shows it.
    [[nodiscard]] vcl::PixelImage ChartImage(double scale);
    // The page's part of the printed log sheet: the chart at `scale`, the sliders' values, χ²/N,
    // the dark share and the source. None until the page has been used, and none while the
    // program's velocities are hidden, which its published points would give away.
    [[nodiscard]] std::vector<WorksheetSection> PrintedSections(double scale);

private:
    [[nodiscard]] bool shown() const { return state_.OpenPage == pages::Page::MassModel; }
    void showValues();
    void redraw();

    TMassModelControls controls_;
    pages::FormState& state_;
    const model::MeasurementLog& log_;
    vcl::TDialogs* dialogs_ = nullptr;
    vcl::TFileWriter* writer_ = nullptr;
    vcl::TPngEncoder* encoder_ = nullptr;
    // Whether the log's button offers the page as it shows now; unknown before it is first shown.
    std::optional<bool> offerShown_;
};
