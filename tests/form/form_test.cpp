// The form's handlers over stand-in controls: what each one leaves on screen, with no toolkit at
// all. Both editions run exactly this code.
#include "form_fakes.h"

#include "model/spectrum.h"
#include "ui/form/CloseDecision.h"
#include "ui/form/Unit1.h"
#include "ui/form/drawing/OverlayDrawing.h"
#include "ui/form/drawing/PixelImage.h"
#include "ui/form/pages/info_text.h"

#include <golden_readings.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Nothing drawn: every pixel transparent.
bool Blank(const vcl::PixelImage& image) {
    // An image with no rows or columns counts as blank, because the loops then find no opaque
    // pixel.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.Opaque(x, y))
                return false;
    return true;
}

// Each test builds its own TForm1 over the fake controls, so it can look at the form before
// WindowShown or set the separator first. The controls belong to the fixture and so outlive every
// form that writes to them.
class FormHandlers : public testing::Test, protected fakes::FormView {
protected:
    void SetUp() override {
        // As the form description starts them.
        panel3.SetVisible(false);
        protocolPanel.SetVisible(false);
        explainPanel.SetVisible(false);
    }
    [[nodiscard]] TForm1Controls controls() const { return fakes::BindByName(board); }
    // This and measurementViewReachable are not opposites: with only some of the four controls
    // inert both return false, so a page that covers or frees just part of the view fails either
    // check.
    [[nodiscard]] bool measurementViewCovered() const {
        return groupBox1.inert && groupBox2.inert && groupBox3.inert && paintBox1.inert;
    }
    [[nodiscard]] bool measurementViewReachable() const {
        return !groupBox1.inert && !groupBox2.inert && !groupBox3.inert && !paintBox1.inert;
    }

    fakes::Window window;
};

TEST_F(FormHandlers, FirstActivationShowsPosition18AndFocusesTheUpDown) {
    TForm1 form(controls(), window);
    form.WindowShown();
    const golden::Readings& start = golden::At(18);
    EXPECT_EQ(edit1.Text(), start.Edit1);
    EXPECT_EQ(edit2.Text(), start.Edit2);
    EXPECT_EQ(edit3.Text(), start.Edit3);
    EXPECT_EQ(edit4.Text(), start.Edit4);
    EXPECT_TRUE(paintBox1.pixels.Opaque(overlay::BeamColumn(2.75), 105)) << "the beam is drawn";
    EXPECT_EQ(board.focused, &upDown);
    EXPECT_EQ(form.State().Position, 18);
    EXPECT_EQ(upDown.position, 18) << "the control shows the state";
    // A default generator that has drawn one spectrum gives the expected seed. If start-up drew
    // none, or drew a second one, the form's seed would stand elsewhere and the comparison would
    // fail.
    EXPECT_EQ(form.State().Noise.Seed(), [] {
        model::RandomGenerator fromStart;
        (void)model::GenerateSpectrum(155, fromStart);
        return fromStart.Seed();
    }()) << "one spectrum drawn, from the start of the noise";
}

TEST_F(FormHandlers, OnlyTheFirstShowingActivates) {
    TForm1 form(controls(), window);
    form.WindowShown();
    const std::uint32_t seed = form.State().Noise.Seed();
    // Moves the control without its event. A second activation would show itself either by taking
    // over 30 as the position or by drawing another spectrum, which changes the seed.
    upDown.position = 30;
    form.WindowShown();
    EXPECT_EQ(form.State().Position, 18);
    EXPECT_EQ(form.State().Noise.Seed(), seed);
}

TEST_F(FormHandlers, AStepWritesTheNewReadingsWithTheSeparatorInForce) {
    TForm1 form(controls(), window);
    // The separator has to be set before the step, because the step writes the readings as text.
    // The form is not shown here, so UpDown1Click must also work without an earlier activation.
    form.SetDecimalSeparator(",");
    form.UpDown1Click(19);
    const golden::Readings& after = golden::At(19, "de");
    EXPECT_EQ(edit1.Text(), after.Edit1);
    EXPECT_EQ(edit2.Text(), after.Edit2);
    EXPECT_EQ(edit3.Text(), after.Edit3);
    EXPECT_EQ(edit4.Text(), after.Edit4);
    EXPECT_TRUE(paintBox1.pixels.Opaque(overlay::BeamColumn(2.5), 105));
}

TEST_F(FormHandlers, TimerBeforeTheFirstUpdateDrawsNothingAndDrawsNoNoise) {
    TForm1 form(controls(), window);
    form.Timer1Timer();
    EXPECT_TRUE(Blank(paintBox2.pixels));
    // Drawing a spectrum moves the seed on, so a seed still at its starting 0 shows that the timer
    // did not even generate noise.
    EXPECT_EQ(form.State().Noise.Seed(), 0U);
}

TEST_F(FormHandlers, InfoCoversTheMeasurementViewAndZurueckOrEscapeGoBack) {
    TForm1 form(controls(), window);
    form.WindowShown();
    form.FormEscapeKey();
    EXPECT_EQ(form.State().OpenPage, pages::Page::Measurement) << "no page to leave";

    form.Button1Click();
    EXPECT_EQ(form.State().OpenPage, pages::Page::Info);
    EXPECT_TRUE(panel3.Visible());
    EXPECT_TRUE(measurementViewCovered());
    EXPECT_EQ(board.focused, &button3);

    // The first pass leaves the page that is already open through Button3; only the second has to
    // open it again before Escape.
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Zurück");
        if (byEscape)
            form.Button1Click();
        // Wipes the beam left from before, so the opaque pixel checked below can only come from
        // the redraw on the way back.
        paintBox1.pixels.Clear();
        byEscape ? form.FormEscapeKey() : form.Button3Click();
        EXPECT_EQ(form.State().OpenPage, pages::Page::Measurement);
        EXPECT_FALSE(panel3.Visible());
        EXPECT_TRUE(measurementViewReachable()) << "\"Ende\" can be reached again";
        EXPECT_TRUE(paintBox1.pixels.Opaque(overlay::BeamColumn(2.75), 105)) << "the beam is back";
        EXPECT_EQ(board.focused, &upDown);
    }
}

TEST_F(FormHandlers, ResizeRedrawsTheBeamButDrawsNoNoise) {
    TForm1 form(controls(), window);
    form.FormResize();
    EXPECT_TRUE(Blank(paintBox1.pixels)) << "nothing to draw before the first update";
    form.WindowShown();
    // Taken after the first update, which draws one spectrum; the resize must rebuild the picture
    // and leave the seed as it is.
    const std::uint32_t seed = form.State().Noise.Seed();
    paintBox1.pixels.Clear();
    form.FormResize();
    EXPECT_TRUE(paintBox1.pixels.Opaque(overlay::BeamColumn(2.75), 105));
    EXPECT_EQ(form.State().Noise.Seed(), seed);
}
TEST_F(FormHandlers, EveryUpdateTellsScreenReadersTheNewState) {
    TForm1 form(controls(), window);
    EXPECT_EQ(image4.accessibleText, info_text::PageText()) << "set at creation";
    form.SetDecimalSeparator(",");
    form.WindowShown();
    EXPECT_EQ(upDown.valueText, "Position 18 von 57");
    form.UpDown1Click(19);
    const golden::Readings& after = golden::At(19, "de");
    const auto text = [](std::string_view reading) { return std::string(reading); };
    EXPECT_EQ(upDown.valueText, "Position 19 von 57");
    EXPECT_EQ(paintBox1.description, "Der Teleskopstrahl zeigt " + text(after.Edit1) +
                                         " Bogenminuten links vom Galaxienzentrum auf die "
                                         "große Achse der Galaxie.");
    EXPECT_EQ(paintBox2.description, "Die Wasserstofflinie ragt bei " + text(after.Edit4) +
                                         " MHz aus dem Rauschen, über der Ruhefrequenz von "
                                         "1420,406 MHz.");
    // One announcement comes from WindowShown at position 18 and one from the step to 19; setting
    // the separator adds none. ASSERT stops the test here, because back() on an empty list would
    // be undefined.
    ASSERT_EQ(window.announced.size(), 2U);
    EXPECT_EQ(window.announced.back(), "Position 19 von 57: Blickwinkel " + text(after.Edit1) +
                                           " Bogenminuten, Entfernung " + text(after.Edit2) +
                                           " kpc, Frequenz " + text(after.Edit4) +
                                           " MHz, Rotationsgeschwindigkeit " + text(after.Edit3) +
                                           " km/s.");
    const auto before = window.announced.size();
    form.Timer1Timer();
    EXPECT_EQ(window.announced.size(), before) << "new noise is nothing to announce";
}

TEST_F(FormHandlers, EndClosesTheWindowWhenNothingWouldBeLost) {
    TForm1 form(controls(), window);
    window.form = &form;
    form.Button2Click();
    EXPECT_TRUE(window.closed);
}

TEST_F(FormHandlers, EachFormKeepsItsOwnPositionAndNoise) {
    auto first = std::make_unique<TForm1>(controls(), window);
    {
        // Shares the controls with the first form and is destroyed at the end of the block, before
        // the first is shown. Its activation and its noise must leave the first at position 0 and
        // seed 0.
        TForm1 second(controls(), window);
        second.WindowShown();
        second.Timer1Timer();
        EXPECT_EQ(second.State().Position, 18);
    }
    EXPECT_EQ(first->State().Position, 0) << "untouched by the other form";
    EXPECT_EQ(first->State().Noise.Seed(), 0U);
    first->WindowShown(); // works on itself
    EXPECT_EQ(edit1.Text(), golden::At(18).Edit1);
    EXPECT_EQ(first->State().Position, 18);
}

// The first four fields stand in the order of DecideClose's parameters. Four bools in a row can be
// swapped without a compiler error, so keep both orders alike.
struct CloseCase {
    bool questionOpen;
    bool unsavedRows;
    bool approved;
    bool canAsk;
    pages::CloseDecision decision;
};

class Closing : public testing::TestWithParam<CloseCase> {};

TEST_P(Closing, IsOneDecisionThatTheEditionsObey) {
    const CloseCase& c = GetParam();
    EXPECT_EQ(pages::DecideClose(c.questionOpen, c.unsavedRows, c.approved, c.canAsk), c.decision);
}

// An open question comes before everything else; after that, the user is asked only when rows are
// unsaved, ending is not yet approved and there is a way to ask. So false, true, false, true gives
// AskFirst, and changing either of the last two gives Close.
INSTANTIATE_TEST_SUITE_P(
    Cases, Closing,
    testing::Values(CloseCase{false, false, false, true, pages::CloseDecision::Close},
                    CloseCase{false, true, false, true, pages::CloseDecision::AskFirst},
                    // The user answered to end: nothing is asked twice.
                    CloseCase{false, true, true, true, pages::CloseDecision::Close},
                    // A question waiting for its answer keeps the window, whatever else holds.
                    CloseCase{true, false, false, true, pages::CloseDecision::Wait},
                    CloseCase{true, true, true, true, pages::CloseDecision::Wait},
                    // Nothing to ask with: closing must not be refused for ever.
                    CloseCase{false, true, false, false, pages::CloseDecision::Close}));

} // namespace
