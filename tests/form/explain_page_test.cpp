// The page "Was zeigt die Kurve?": reached from the log's page and left back to it, its numbers
// those of the model, written with the user's separator.
#include "form_fixture.h"

#include "model/enclosed_mass.h"
#include "model/kepler_expectation.h"
#include "model/mass_model.h"
#include "model/mass_model_fit.h"
#include "model/number_format.h"
#include "model/observed_quantities.h"
#include "model/rotation_table.h"
#include "ui/form/InputRules.h"
#include "ui/form/pages/explain_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using ExplainPage = FormTest;

// Opens and leaves the explanation page through the form's click and key events and compares its
// text with figures taken straight from the model. The fake text control keeps the document it is
// given, and this helper flattens it into one string that the tests search. Other tests call
// explain_text without a form to check the figures, the section on the mass model and the raised
// and lowered runs. The students' mode gets its own tests, because there the program's velocities
// must stay out of sight.
std::string pageText(const fakes::RichText& text) {
    return rich::PlainText(text.document);
}

enum class Leave { BackButton, EscapeKey };

// FormTest already brings testing::Test with it, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class ExplainPageLeaving : public FormTest, public testing::WithParamInterface<Leave> {};

TEST_P(ExplainPageLeaving, CoversTheLogPageAndReturnsToIt) {
    // The log's page has to be open first: its button is the only way in that these tests use, and
    // a click on it while the page is closed opens nothing.
    form->FormControlEvent("ProtocolButton", input::ControlEvent::Click);
    ASSERT_TRUE(form->FormControlEvent("ExplainButton", input::ControlEvent::Click));
    EXPECT_TRUE(explainPanel.Visible());
    EXPECT_TRUE(protocolPanel.inert) << "the log's page beneath is out of reach";
    EXPECT_EQ(board.focused, &explainText) << "the text takes the focus, to be read and scrolled";

    if (GetParam() == Leave::BackButton)
        ASSERT_TRUE(form->FormControlEvent("ExplainBackButton", input::ControlEvent::Click));
    else
        ASSERT_TRUE(form->FormKeyDown("", "Escape", {}));
    EXPECT_FALSE(explainPanel.Visible());
    EXPECT_TRUE(protocolPanel.Visible()) << "back on the log's page, not the measurement view";
    EXPECT_FALSE(protocolPanel.inert);
    // The focus returns to the button that opened the page, so someone using the keyboard carries
    // on from the same place.
    EXPECT_EQ(board.focused, &explainButton);

    // One more Escape leaves the log's page as before.
    form->FormKeyDown("", "Escape", {});
    EXPECT_FALSE(protocolPanel.Visible());
}

INSTANTIATE_TEST_SUITE_P(ByZurueckAndByEscape, ExplainPageLeaving,
                         testing::Values(Leave::BackButton, Leave::EscapeKey));

TEST_F(ExplainPage, OpensOnlyFromTheShownLogPage) {
    form->FormControlEvent("ExplainButton", input::ControlEvent::Click);
    EXPECT_FALSE(explainPanel.Visible()) << "the log's page is closed, its button unreachable";
}

TEST_F(ExplainPage, QuotesTheModelsNumbersWithTheUsersSeparator) {
    const model::KeplerReference edge = model::VisibleDiscEdge(model::StartGalaxy());
    const model::ObservedQuantities outer =
        model::ComputeObservedQuantities(model::StartGalaxy(), model::FirstPosition);
    form->FormControlEvent("ProtocolButton", input::ControlEvent::Click);
    // The separator changes once while the page is closed and once while it is open.
    for (const std::string separator : {",", "."}) {
        // The comma is set before the page opens and must be picked up on opening; the point is
        // set afterwards and must rewrite the text already on show.
        const bool whileOpen = separator == ".";
        if (!whileOpen)
            form->SetDecimalSeparator(separator);
        ASSERT_TRUE(form->FormControlEvent("ExplainButton", input::ControlEvent::Click));
        if (whileOpen)
            form->SetDecimalSeparator(separator);
        const std::string text = pageText(explainText);
        SCOPED_TRACE(text);
        const auto has = [&text](const std::string& part) {
            return text.find(part) != std::string::npos;
        };
        EXPECT_TRUE(has("9" + separator + "2\u00a0Mpc"));
        EXPECT_TRUE(has("r = D · tan α"));
        EXPECT_TRUE(has(model::FormatFixed(edge.RadiusKpc, 18, 2, separator) + "\u00a0kpc"));
        EXPECT_TRUE(has(model::FormatGeneral(edge.SpeedKms, separator) + "\u00a0km/s"));
        EXPECT_TRUE(has("1417" + separator + "3\u00a0MHz")) << "where the real line is received";
        EXPECT_FALSE(has("Fluchtgeschwindigkeit")) << "the escape velocity is something else";
        // The ring distance carries the sign of its side, while the page quotes the bare distance.
        EXPECT_TRUE(has(model::FormatFixed(std::fabs(outer.RingDistanceKpc), 18, 2, separator)));
        // Flattening loses the raised style, so ten to the power of minus six reads "10−6" here;
        // in the same way 1010 and 1011 below are powers of ten.
        EXPECT_TRUE(has("4" + separator + "30091\u00a0·\u00a010−6"));
        // About 5·10^10 inside r0 and 1.5·10^11 inside the outermost position.
        EXPECT_TRUE(has("5" + separator + "4\u00a0·\u00a01010 Sonnenmassen"));
        EXPECT_TRUE(has("1" + separator + "5\u00a0·\u00a01011 Sonnenmassen"));
        EXPECT_TRUE(has("660\u00a0km/s"));
        // Looks for a number in the other separator's writing, which would be left over if only
        // part of the text had been rewritten.
        EXPECT_FALSE(has(separator == "," ? "9.37" : "9,37"));
        // The first pass must go back to the log's page, or its button could not open the page
        // again in the second.
        if (!whileOpen)
            ASSERT_TRUE(form->FormControlEvent("ExplainBackButton", input::ControlEvent::Click));
    }
}

TEST_F(ExplainPage, IsWrittenWhenFirstOpened) {
    EXPECT_TRUE(explainText.document.empty()) << "a page nobody opens costs nothing at start-up";
    form->FormControlEvent("ProtocolButton", input::ControlEvent::Click);
    form->FormControlEvent("ExplainButton", input::ControlEvent::Click);
    EXPECT_NE(pageText(explainText).find("r = D · tan α"), std::string::npos);
}

TEST(ExplainFigures, AreTheModelsOwn) {
    const explain_text::Figures figures = explain_text::ComputeFigures(model::StartGalaxy());
    const model::KeplerReference edge = model::VisibleDiscEdge(model::StartGalaxy());
    // The figure is in Mpc and the model's distance in kpc: 9.2 against 9200.
    EXPECT_DOUBLE_EQ(figures.DistanceMpc * 1000, model::StartGalaxy().DistanceKpc);
    EXPECT_DOUBLE_EQ(figures.EdgeRadiusKpc, edge.RadiusKpc);
    EXPECT_EQ(figures.EdgeSpeedKms, edge.SpeedKms);
    EXPECT_DOUBLE_EQ(figures.ExampleRadiusKpc, edge.RadiusKpc) << "the example is the disc's edge";
    // Independent arithmetic: the outermost position at 11 arcminutes (29.44 kpc) and 149 km/s,
    // and the line of a galaxy receding at 660 km/s near 1417.3 MHz.
    EXPECT_NEAR(figures.OuterRadiusKpc, 9200 * std::tan(11.0 / 60 * 3.14159265358979 / 180), 1e-9);
    EXPECT_EQ(figures.OuterSpeedKms, 149);
    // The simple Doppler formula: 660 / 299792.458 is about 0.0022, which lowers the line by some
    // 3.13 MHz to 1417.28. The page shows this as 1417.3.
    EXPECT_NEAR(figures.RecessionLineMHz, 1420.406 * (1 - 660 / 299792.458), 0.01);
}

TEST_F(ExplainPage, InTheStudentsModeQuotesOnlyTheirOwnValues) {
    // Positions 1 and 16 lie at 11′ and 3.5′, the two places whose speeds the page quotes;
    // position 20 supplies a row that it does not ask for.
    for (const int position : {1, 16, 20})
        record(position);
    page().SelfComputeCheckBoxClick(true);
    form->FormControlEvent("ProtocolButton", input::ControlEvent::Click);
    // Opens the page, copies its text and goes back, so that the log's page is within reach again
    // for the next entry.
    const auto opened = [this] {
        form->FormControlEvent("ExplainButton", input::ControlEvent::Click);
        std::string text = pageText(explainText);
        form->FormControlEvent("ExplainBackButton", input::ControlEvent::Click);
        return text;
    };
    // As speeds: the source's citation holds the page number 157.
    std::string text = opened();
    // The program's speeds at both places are known from the recorded rows, yet they must not show
    // up before the students have values of their own.
    EXPECT_EQ(text.find("157\u00a0km/s"), std::string::npos) << text;
    EXPECT_EQ(text.find("149\u00a0km/s"), std::string::npos) << text;
    EXPECT_NE(text.find("fehlt noch dein Wert bei 3.5′ oder −3.5′"), std::string::npos) << text;
    EXPECT_NE(text.find("fehlt noch dein Wert bei 11′ oder −11′"), std::string::npos) << text;

    // Row 2 is position 1, so this entry fills the gap at 11′ and leaves the one at 3.5′ open.
    logTable.Enter(2, "150"); // rows by distance: 20, 16, 1
    page().CheckButtonClick();
    text = opened();
    EXPECT_NE(text.find("150\u00a0km/s (dein Wert)"), std::string::npos) << text;
    // Checking compares the entry with the program's velocity, and even then the page must not
    // give the program's number away.
    EXPECT_EQ(text.find("157\u00a0km/s"), std::string::npos) << "nor after Prüfen: " << text;
    EXPECT_NE(text.find("fehlt noch dein Wert bei 3.5′"), std::string::npos) << text;
}

// The section on the visible matter and the halo quotes the best fits the model computes, at
// the program's distance and at the newer one, and cites the source.
TEST(ExplainMassModel, QuotesTheComputedFitsAndTheSource) {
    const explain_text::Figures figures = explain_text::ComputeFigures(model::StartGalaxy());
    // The mass model's figures can be absent, as in the students' mode, so their presence is
    // settled before the dereference below.
    ASSERT_TRUE(figures.MassModel);
    const explain_text::MassModelFigures& m = *figures.MassModel;
    // The fit is repeated here at the program's 9.2 Mpc, so the page's figure is held against the
    // model and not against a copied number.
    const model::MassModelData here = model::PublishedMassModel(9.2);
    const model::MassModelParameters fit = model::BestFit(here);
    EXPECT_DOUBLE_EQ(m.ChiSquaredPerPoint, model::ChiSquaredPerPoint(here, fit));
    EXPECT_LT(m.NewerDarkSharePercent, m.DarkSharePercent) << "the dark share falls at 13.8 Mpc";
    EXPECT_GT(m.NewerDarkSharePercent, 50) << "and the gap stays";

    const std::string text = rich::PlainText(explain_text::Page(figures, ","));
    // The two factors follow from the distances: 13.8 / 9.2 = 1.5, and 1.5 squared is 2.25.
    for (const std::string& quoted :
         {model::FormatFixed(m.MassToLight, 18, 2, ","),
          model::FormatFixed(m.ChiSquaredPerPoint, 18, 2, ","),
          model::FormatFixed(m.DarkSharePercent, 18, 0, ",") + " %",
          model::FormatFixed(m.NewerDarkSharePercent, 18, 0, ",") + " %",
          std::string("1,5-mal so groß"), std::string("2,25-mal"),
          std::string("Lelli, S. S. McGaugh, J. M. Schombert")})
        EXPECT_NE(text.find(quoted), std::string::npos) << quoted << "\n" << text;

    // While the students compute v, no number made of the program's velocities.
    const std::string hidden =
        rich::PlainText(explain_text::Page(explain_text::ComputeStudentFigures({}), ","));
    // With no student values given, the goodness of fit disappears while the citation stays, so
    // the section is cut down and not dropped.
    EXPECT_EQ(hidden.find(model::FormatFixed(m.ChiSquaredPerPoint, 18, 2, ",")), std::string::npos);
    EXPECT_NE(hidden.find("Lelli"), std::string::npos);
}

TEST(ExplainText, WritesExponentsAsRaisedRunsAndSubscriptsAsLoweredOnes) {
    // Liberation Sans has no superscript zero or minus: those must be raised by markup.
    const rich::Document page =
        explain_text::Page(explain_text::ComputeFigures(model::StartGalaxy()), ",");
    // Runs are counted, not characters: "−6" is one raised run, and with the 10 and the 11 of the
    // masses that makes three.
    int raised = 0;
    int lowered = 0;
    for (const rich::Block& block : page)
        for (const rich::Run& run : block.runs) {
            EXPECT_EQ(run.text.find("\u2070"), std::string::npos) << run.text;
            EXPECT_EQ(run.text.find("\u207b"), std::string::npos) << run.text;
            EXPECT_EQ(run.text.find("\u2609"), std::string::npos) << run.text;
            // Squares of the mass model's speeds are raised 2s too.
            raised += run.style == rich::RunStyle::Superscript && run.text != "2" ? 1 : 0;
            lowered += run.style == rich::RunStyle::Subscript && run.text == "0" ? 1 : 0;
        }
    EXPECT_EQ(raised, 3) << "G's exponent and the two masses'";
    // A lower bound only, so the text may mention r0 or f0 more often without breaking the test.
    EXPECT_GE(lowered, 8) << "r0 and f0";
}

// The row is recorded before the task starts, so the test also covers a velocity that is already
// in the log and has to be hidden afterwards.
TEST_F(ExplainPage, StartAsATaskHidesTheVelocityAndLocksTheBox) {
    record(18);
    form->StartAsTask();
    EXPECT_TRUE(selfComputeCheckBox.checked);
    EXPECT_TRUE(selfComputeCheckBox.locked);
    EXPECT_NE(selfComputeCheckBox.description.find("Lehrkraft"), std::string::npos);
    EXPECT_EQ(edit3.Text(), input::HiddenVelocityText);
    // The next line reads the first row, which must exist; index 4 is the fifth column, the
    // velocity.
    ASSERT_FALSE(logTable.rows.empty());
    EXPECT_EQ(logTable.rows[0][4], input::HiddenVelocityText);
}

} // namespace
