// The form's handlers over stand-in controls: what each one does, in which order, with no
// toolkit at all. Both editions run exactly this code.
#include "form_fakes.h"

#include "model/spectrum.h"
#include "ui/form/OverlayDrawing.h"
#include "ui/form/PixelImage.h"
#include "ui/form/Unit1.h"
#include "ui/form/info_text.h"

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

using Journal = std::vector<std::string>;

class FormHandlers : public testing::Test, protected fakes::MeasurementView {
protected:
    TForm1Controls controls() { return MeasurementControls(); }

    // The form here has no log's page: only the measurement view's controls are bound.
    Journal& journal = board.journal;
    fakes::Window window{board, "Form1"};
};

TEST_F(FormHandlers, FirstActivationRunsTheUpdateInOrderThenFocusesTheUpDown) {
    TForm1 form(controls(), window);
    form.WindowShown();
    const golden::Readings& start = golden::At(18);
    const auto text = [](const char* edit, std::string_view value) {
        return std::string(edit) + ".text=" + std::string(value);
    };
    const Journal expected = {text("Edit1", start.Edit1),
                              text("Edit3", start.Edit3),
                              text("Edit2", start.Edit2),
                              text("Edit4", start.Edit4),
                              "PaintBox2.refresh",
                              "PaintBox1.refresh",
                              "UpDown1.focus"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(form.CurrentPosition, 18);
    EXPECT_EQ(form.Noise().Seed(), [] {
        model::RandomGenerator fromStart;
        (void)model::GenerateSpectrum(155, fromStart);
        return fromStart.Seed();
    }());
}

TEST_F(FormHandlers, OnlyTheFirstShowingActivates) {
    TForm1 form(controls(), window);
    form.WindowShown();
    journal.clear();
    form.WindowShown();
    EXPECT_TRUE(journal.empty());
}

TEST_F(FormHandlers, AStepWritesTheNewReadingsWithTheSeparatorInForce) {
    TForm1 form(controls(), window);
    form.SetDecimalSeparator(",");
    upDown.position = 19;
    form.UpDown1Click(&upDown, vcl::btNext);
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
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(form.Noise().Seed(), 0U);
}

TEST_F(FormHandlers, InfoCoversTheMeasurementViewAndFocusesZurueck) {
    TForm1 form(controls(), window);
    form.WindowShown();
    journal.clear();
    form.Button1Click();
    const Journal expected = {"Panel3.show",     "GroupBox1.inert", "GroupBox2.inert",
                              "GroupBox3.inert", "PaintBox1.inert", "Button3.focus"};
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(panel3.Visible());
}

TEST_F(FormHandlers, ZurueckUncoversRedrawsTheBeamAndGivesTheFocusBackToTheUpDown) {
    TForm1 form(controls(), window);
    form.WindowShown();
    form.Button1Click();
    journal.clear();
    form.Button3Click();
    const Journal expected = {"Panel3.hide",         "GroupBox1.reachable", "GroupBox2.reachable",
                              "GroupBox3.reachable", "PaintBox1.reachable", "PaintBox1.refresh",
                              "UpDown1.focus"};
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(paintBox1.pixels.Opaque(308, 105)) << "the beam is back";
    EXPECT_FALSE(groupBox3.inert) << "\"Ende\" can be reached again";
}

TEST_F(FormHandlers, EscapeLeavesTheInfoPageAndDoesNothingElsewhere) {
    TForm1 form(controls(), window);
    form.WindowShown();
    panel3.SetVisible(false); // as the form description starts it
    journal.clear();
    form.FormEscapeKey();
    EXPECT_TRUE(journal.empty()) << "no page to leave";
    form.Button1Click();
    form.FormEscapeKey();
    EXPECT_FALSE(panel3.Visible());
    EXPECT_FALSE(groupBox1.inert);
    EXPECT_EQ(journal.back(), "UpDown1.focus");
}

TEST_F(FormHandlers, ResizeRedrawsTheBeamButDrawsNoNoise) {
    TForm1 form(controls(), window);
    form.FormResize();
    EXPECT_TRUE(journal.empty()) << "nothing to draw before the first update";
    form.WindowShown();
    const std::uint32_t seed = form.Noise().Seed();
    paintBox1.pixels.Clear();
    journal.clear();
    form.FormResize();
    EXPECT_EQ(journal, Journal{"PaintBox1.refresh"});
    EXPECT_TRUE(paintBox1.pixels.Opaque(308, 105));
    EXPECT_EQ(form.Noise().Seed(), seed);
}

TEST_F(FormHandlers, EveryUpdateTellsScreenReadersTheNewState) {
    TForm1 form(controls(), window);
    EXPECT_EQ(image4.accessibleText, info_text::PageText()) << "set at creation";
    form.SetDecimalSeparator(",");
    form.WindowShown();
    EXPECT_EQ(upDown.valueText, "Position 18 von 57");
    upDown.position = 19;
    form.UpDown1Click(&upDown, vcl::btNext);
    const golden::Readings& after = golden::At(19, "de");
    const auto text = [](std::string_view reading) { return std::string(reading); };
    EXPECT_EQ(upDown.valueText, "Position 19 von 57");
    EXPECT_EQ(paintBox1.description, "Der Teleskopstrahl zeigt " + text(after.Edit1) +
                                         " Bogenminuten links vom Galaxienzentrum auf die "
                                         "große Achse der Galaxie.");
    EXPECT_EQ(paintBox2.description, "Die Wasserstofflinie ragt bei " + text(after.Edit4) +
                                         " MHz aus dem Rauschen, über der Ruhefrequenz von "
                                         "1420,406 MHz.");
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

TEST_F(FormHandlers, EndClosesTheWindow) {
    TForm1 form(controls(), window);
    form.Button2Click();
    EXPECT_EQ(journal, Journal{"Form1.close"});
}

TEST_F(FormHandlers, EachFormKeepsItsOwnPositionAndNoise) {
    auto first = std::make_unique<TForm1>(controls(), window);
    {
        TForm1 second(controls(), window);
        second.WindowShown();
        second.Timer1Timer();
        EXPECT_EQ(second.CurrentPosition, 18);
    }
    EXPECT_EQ(first->CurrentPosition, 0) << "untouched by the other form";
    EXPECT_EQ(first->Noise().Seed(), 0U);
    first->WindowShown(); // works on itself
    EXPECT_EQ(edit1.Text(), golden::At(18).Edit1);
    EXPECT_EQ(first->CurrentPosition, 18);
}

} // namespace
