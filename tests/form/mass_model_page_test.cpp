// The mass model's page over fake controls: when it is offered, how its sliders, buttons and
// boxes change the state, the chart and the figures, and how it is left.
#include "form_fixture.h"

#include "model/mass_model.h"
#include "model/mass_model_fit.h"
#include "model/number_format.h"
#include "ui/form/drawing/RotationChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Shape = fakes::RecordingPainter::Shape;
using Kind = fakes::RecordingPainter::Kind;

// Clicks and toggles go through FormControlEvent with the control's name, the way a real control
// reports to the form. The tests then look at the state and at the fake controls, so the wiring
// from name to action is tested as well.
class MassModelPageTest : public FormTest {
protected:
    void openLog() { form->FormControlEvent("ProtocolButton", input::ControlEvent::Click); }
    void click(std::string_view control) {
        form->FormControlEvent(control, input::ControlEvent::Click);
    }
    void toggle(std::string_view control, bool checked) {
        form->FormControlEvent(control, input::ControlEvent::Toggle, checked);
    }
    void openModel() {
        openLog();
        click("MassModelButton");
    }
    [[nodiscard]] const pages::MassModelView& view() const { return form->State().MassModel; }

    // The chart's line drawn in that colour; none when it is not drawn.
    [[nodiscard]] const Shape* curve(vcl::TColor colour) const {
        // The lower limit on points passes over short strokes in the same colour. The pointer
        // leads into the painter's list of shapes, which changes with the next drawing, so it has
        // to be fetched again after any change to the model.
        for (const Shape& shape : massChartPaintBox.painter.shapes)
            if (shape.kind == Kind::Path && shape.stroke && shape.stroke->Color == colour &&
                shape.points.size() > 10)
                return &shape;
        return nullptr;
    }
    [[nodiscard]] std::string figures() const { return rich::PlainText(massFiguresText.document); }
};

TEST_F(MassModelPageTest, OfferedInTheStudentsModeOnlyOnceEveryRowIsChecked) {
    record(18);
    openLog();
    EXPECT_TRUE(massModelButton.enabled);

    toggle("SelfComputeCheckBox", true);
    EXPECT_FALSE(massModelButton.enabled);
    EXPECT_NE(massModelButton.caption.find("alle prüfen"), std::string::npos) << "it says why";
    // The fake sends the click although the button is disabled. The form has to refuse it by
    // itself and stay on the log's page.
    click("MassModelButton");
    EXPECT_EQ(form->State().OpenPage, pages::Page::Log);

    // Checking needs a value in the row. The value 141 differs from the program's own 142, so the
    // points on the chart show which of the two was taken.
    logTable.Enter(0, "141");
    click("CheckButton");
    EXPECT_TRUE(massModelButton.enabled);
    click("MassModelButton");
    ASSERT_EQ(form->State().OpenPage, pages::Page::MassModel);
    // Their own value, not the program's 142 km/s at position 18.
    const auto content = mass_page::ChartContentFor(form->State(), page().Log(), ".");
    ASSERT_EQ(content.StudentPoints.size(), 1U);
    EXPECT_EQ(content.StudentPoints[0].SpeedKms, 141);

    // A changed value leaves the row checked; a row not yet checked closes the offer again.
    click("MassModelBackButton");
    logTable.Enter(0, "140");
    EXPECT_TRUE(massModelButton.enabled);
    click("ProtocolBackButton");
    // The new row has not been checked, and one such row is enough to withdraw the offer for the
    // whole log.
    record(20);
    openLog();
    EXPECT_FALSE(massModelButton.enabled);
}

TEST_F(MassModelPageTest, OpensOverTheLogAndLeavesByEscapeOrZurueck) {
    openModel();
    EXPECT_TRUE(massModelPanel.Visible());
    EXPECT_TRUE(protocolPanel.inert) << "the log's page beneath is out of reach";
    // The focus moves to the first slider when the page opens and returns to the button that
    // opened it when the page is left, so a keyboard user does not lose their place.
    EXPECT_EQ(board.focused, &massToLightTrackBar);
    // Opening the page is enough to count as using the model. The printed log sheet depends on
    // this mark later.
    EXPECT_TRUE(view().Used);

    form->FormKeyDown("", "Escape", {});
    EXPECT_EQ(form->State().OpenPage, pages::Page::Log);
    EXPECT_FALSE(massModelPanel.Visible());
    EXPECT_FALSE(protocolPanel.inert);
    EXPECT_EQ(board.focused, &massModelButton);

    click("MassModelButton");
    click("MassModelBackButton");
    EXPECT_EQ(form->State().OpenPage, pages::Page::Log);
}

TEST_F(MassModelPageTest, SlidersCoverTheRangesInTheirSteps) {
    struct Case {
        fakes::TrackBar* bar;
        int steps;
    };
    // The step counts follow from range and step size. 290 steps of 0.01 go from 0.1 to 3.0, 195
    // steps of 0.1 kpc from 0.5 to 20.0, and 250 steps of 1 km/s from 0 to 250. The maxima are
    // checked before the page opens, so they must be set by then.
    for (const Case c : {Case{&massToLightTrackBar, 290}, Case{&coreRadiusTrackBar, 195},
                         Case{&asymptoticSpeedTrackBar, 250}}) {
        EXPECT_EQ(c.bar->maximum, c.steps);
        EXPECT_EQ(c.bar->pageSize, 10);
    }
    openModel();
    EXPECT_EQ(massToLightTrackBar.position, 40) << "0.5 is 40 steps above 0.1";
    EXPECT_EQ(massToLightEdit.Text(), "0.50");
    EXPECT_EQ(coreRadiusEdit.Text(), "5.0\u00a0kpc");
    EXPECT_EQ(asymptoticSpeedTrackBar.valueText, "0\u00a0km/s");
}

TEST_F(MassModelPageTest, MovingASliderChangesTheModelTheChartAndTheFigures) {
    openModel();
    // The peak is compared through the smallest y, since y grows downwards on the chart. A higher
    // curve therefore has a lower value.
    const Shape* stars = curve(chart::StarsColour);
    ASSERT_NE(stars, nullptr);
    const double starsPeakBefore =
        std::min_element(stars->points.begin(), stars->points.end(), [](auto a, auto b) {
            return a.y < b.y;
        })->y;
    const std::string figuresBefore = figures();

    massToLightTrackBar.MoveTo(290);
    EXPECT_DOUBLE_EQ(view().Parameters.MassToLight, 3.0);
    EXPECT_EQ(massToLightEdit.Text(), "3.00");
    EXPECT_EQ(massToLightTrackBar.valueText, "3.00");
    // The move has redrawn the chart, so the pointer from before must not be used any more.
    stars = curve(chart::StarsColour);
    ASSERT_NE(stars, nullptr);
    const double starsPeakAfter =
        std::min_element(stars->points.begin(), stars->points.end(), [](auto a, auto b) {
            return a.y < b.y;
        })->y;
    EXPECT_LT(starsPeakAfter, starsPeakBefore) << "more stars, a higher curve";
    EXPECT_NE(figures(), figuresBefore);

    asymptoticSpeedTrackBar.MoveTo(150);
    // Step 25 is 0.5 + 25 × 0.1 = 3.0 kpc. A step of 0.1 has no exact binary form, hence the small
    // tolerance in the check.
    coreRadiusTrackBar.MoveTo(25);
    EXPECT_DOUBLE_EQ(view().Parameters.AsymptoticSpeedKms, 150);
    EXPECT_NEAR(view().Parameters.CoreRadiusKpc, 3.0, 1e-12);
    // The expected share is worked out from the parameters the page now holds and rounded to a
    // whole percent, as the figures show it. The no-break space before the percent sign is part of
    // the text searched for.
    const model::EnclosedMasses masses =
        model::MassesAtLastRadius(model::PublishedMassModel(), view().Parameters);
    EXPECT_NE(
        figures().find(std::to_string(static_cast<int>(std::lround(masses.DarkSharePercent()))) +
                       "\u00a0%"),
        std::string::npos)
        << figures();
}

TEST_F(MassModelPageTest, BestFitFitsWellAndVisibleMatterAloneDoesNot) {
    openModel();
    click("BestFitButton");
    const model::MassModelParameters p = view().Parameters;
    const model::MassModelParameters best = model::BestFit(model::PublishedMassModel());
    // The page puts the fit on the nearest slider step, so each value may be off by half a step:
    // 0.005, 0.05 kpc and 0.5 km/s. The extra 1e-9 allows for rounding in the arithmetic.
    EXPECT_NEAR(p.MassToLight, best.MassToLight, 0.005 + 1e-9);
    EXPECT_NEAR(p.CoreRadiusKpc, best.CoreRadiusKpc, 0.05 + 1e-9);
    EXPECT_NEAR(p.AsymptoticSpeedKms, best.AsymptoticSpeedKms, 0.5 + 1e-9);
    EXPECT_EQ(massToLightTrackBar.position,
              mass_page::StepOf(p.MassToLight, model::MassToLightRange));
    EXPECT_NE(figures().find("passt gut"), std::string::npos) << figures();
    // Heard as the sliders show it, since the sliders moved without the user's hand.
    EXPECT_EQ(window.announced.back(),
              "Beste Anpassung: Masse-Leuchtkraft-Verhältnis " + massToLightEdit.Text() +
                  ", Kernradius " + coreRadiusEdit.Text() + ", asymptotische Geschwindigkeit " +
                  asymptoticSpeedEdit.Text() + ", Chi-Quadrat pro Punkt " +
                  model::FormatFixed(model::ChiSquaredPerPoint(model::PublishedMassModel(), p), 8,
                                     2, ".") +
                  ".");

    click("VisibleOnlyButton");
    // With an asymptotic speed of 0 the halo adds nothing, which leaves gas and stars alone. The
    // slider has to follow to step 0, or it would show a halo the model no longer has.
    EXPECT_EQ(view().Parameters.AsymptoticSpeedKms, 0);
    EXPECT_EQ(asymptoticSpeedTrackBar.position, 0);
    EXPECT_NE(figures().find("passt nicht"), std::string::npos) << figures();
    // The chart's description gives the verdict too, so it reaches someone who cannot see the
    // drawing.
    EXPECT_NE(massChartPaintBox.description.find("passt nicht"), std::string::npos);
}

TEST_F(MassModelPageTest, EachCurveAndItsLegendEntrySwitchOff) {
    // Without a row of their own in the log there would be no "Eigene Messung" in the legend to
    // switch off further down.
    record(18);
    openModel();
    struct Case {
        const char* box;
        const char* legend;
        vcl::TColor colour;
    };
    for (const Case c : {Case{"GasCurveCheckBox", "Gas", chart::GasColour},
                         Case{"StarsCurveCheckBox", "Sterne", chart::StarsColour},
                         Case{"VisibleCurveCheckBox", "Sichtbare Materie", chart::VisibleColour},
                         Case{"HaloCurveCheckBox", "Dunkler Halo", chart::HaloColour},
                         Case{"SumCurveCheckBox", "Summe", chart::SumColour}}) {
        SCOPED_TRACE(c.box);
        EXPECT_NE(curve(c.colour), nullptr);
        EXPECT_TRUE(massChartPaintBox.painter.HasText(c.legend));
        toggle(c.box, false);
        EXPECT_EQ(curve(c.colour), nullptr);
        EXPECT_FALSE(massChartPaintBox.painter.HasText(c.legend));
        // The curve is switched on again so that the next case starts from the full chart and a
        // missing line can be blamed on its own box.
        toggle(c.box, true);
        EXPECT_NE(curve(c.colour), nullptr);
    }
    // For the two measurements just the legend is checked, because curve() looks for long stroked
    // lines and not for points.
    for (const auto& [box, legend] :
         {std::pair{"PublishedCurveCheckBox", "Veröffentlichte Messung"},
          std::pair{"OwnCurveCheckBox", "Eigene Messung"}}) {
        EXPECT_TRUE(massChartPaintBox.painter.HasText(legend));
        toggle(box, false);
        EXPECT_FALSE(massChartPaintBox.painter.HasText(legend));
    }
    EXPECT_TRUE(massChartPaintBox.painter.HasText("SPARC")) << "the source stays cited";
}

TEST_F(MassModelPageTest, TheFiguresCiteTheSourceAndFollowTheSeparator) {
    // The separator is set before the page is opened, so this covers the first filling of the
    // fields and figures.
    form->SetDecimalSeparator(",");
    openModel();
    EXPECT_NE(figures().find("Lelli, McGaugh & Schombert 2016"), std::string::npos);
    EXPECT_EQ(massToLightEdit.Text(), "0,50");
    EXPECT_NE(figures().find("29,39\u00a0kpc"), std::string::npos) << figures();
}

TEST_F(MassModelPageTest, SavesItsChart) {
    openModel();
    click("MassSaveChartButton");
    ASSERT_EQ(dialogs.saveRequests.size(), 1U);
    EXPECT_EQ(dialogs.saveRequests[0].SuggestedName, "massenmodell.png");
    // The picture is saved at twice the size on the page: 1240 is 2 × 620 pixels across, and 192
    // dpi is 2 × 96.
    EXPECT_EQ(writer.files.at(*dialogs.savePath), "PNG 1240x960 at 192 dpi");
    EXPECT_TRUE(massChartPaintBox.painter.HasText("Massenmodell von NGC3198"));

    // The name field belongs to the log's page, so the test goes back there before typing and then
    // opens the model again.
    click("MassModelBackButton");
    form->FormControlEvent("NameEdit", input::ControlEvent::TextEdited, std::string("Jörg Weiß"));
    click("MassModelButton");
    click("MassSaveChartButton");
    ASSERT_EQ(dialogs.saveRequests.size(), 2U);
    EXPECT_EQ(dialogs.saveRequests[1].SuggestedName, "massenmodell-Joerg-Weiss.png")
        << "named like the log's files";
}

TEST_F(MassModelPageTest, ThePrintedLogSheetHasTheModelOnceUsedAndNeverWhileVelocitiesAreHidden) {
    record(18);
    record(40);
    // Returning an empty sheet when nothing was printed lets the test fail at its checks instead
    // of calling back() on an empty list, which is undefined behaviour.
    const auto printLogSheet = [this] {
        dialogs.answers = {ProtocolPage::PrintLogSheet};
        click("PrintButton");
        EXPECT_FALSE(printer.printed.empty());
        return printer.printed.empty() ? Worksheet{} : printer.printed.back();
    };
    openLog();
    const Worksheet unused = printLogSheet();
    EXPECT_EQ(unused.Pictures.size(), 1U) << "the log's chart only";
    EXPECT_EQ(unused.Html.find("Massenmodell"), std::string::npos);

    form->SetDecimalSeparator(",");
    click("MassModelButton");
    click("BestFitButton");
    // The summary is taken from the fitted parameters with the same decimal comma as the form
    // uses, so the sheet has to agree in both the values and their notation. It is escaped before
    // the search because the sheet holds it as HTML.
    const std::string summary = mass_page::FiguresSummary(view().Parameters, ",");
    click("MassModelBackButton");
    const Worksheet used = printLogSheet();
    ASSERT_EQ(used.Pictures.size(), 2U);
    EXPECT_EQ(used.Pictures[1].Source, "massenmodell.png");
    EXPECT_EQ(used.Pictures[1].Image.Width(), 620 * ProtocolPage::ChartPrintScale)
        << "the page's chart at print resolution";
    EXPECT_NE(used.Html.find(R"(<img src="massenmodell.png")"), std::string::npos);
    // The sliders' values, χ²/N with its verdict and the dark share, as fitted, and the source.
    EXPECT_NE(used.Html.find(EscapedHtml(summary)), std::string::npos) << used.Html;
    EXPECT_NE(summary.find("χ²/N = "), std::string::npos);
    EXPECT_NE(summary.find("dunkler Anteil"), std::string::npos);
    EXPECT_NE(used.Html.find("Lelli, McGaugh &amp; Schombert 2016"), std::string::npos);

    // Its published points are the program's velocities.
    toggle("SelfComputeCheckBox", true);
    // The model still counts as used and neither row has been checked, so the hidden velocities
    // alone keep the second picture and its text off the sheet.
    const Worksheet hidden = printLogSheet();
    EXPECT_EQ(hidden.Pictures.size(), 1U);
    EXPECT_EQ(hidden.Html.find("Massenmodell"), std::string::npos);
}

} // namespace
