// What screen readers hear: the words follow the side of the galaxy and the separator in force.
#include "model/observed_quantities.h"
#include "model/rotation_table.h"
#include "ui/form/pages/AccessibleTexts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Runs three positions through one parameterised test that builds the German sentences for the
// beam, the spectrum and a step. The model computes the quantities once.
// FormatObservedQuantities() then writes them with the case's separator, and the spoken functions
// get both forms: the numbers and the ready texts. Position 1 expects "links", position 31
// "rechts", and position 29 names the centre without any distance.
struct SpokenCase {
    int position;
    const char* separator;
    const char* beam;
    const char* spectrum;
};

// GoogleTest finds this overload through the argument's namespace and uses it instead of dumping
// raw bytes, so a case shows up as position_29_point.
void PrintTo(const SpokenCase& c, std::ostream* os) {
    *os << "position_" << c.position << (c.separator[0] == ',' ? "_comma" : "_point");
}

class SpokenState : public testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenState, DescribesTheBeamAndTheLineOnTheRightSide) {
    const auto& c = GetParam();
    const auto quantities = model::ComputeObservedQuantities(model::StartGalaxy(), c.position);
    const auto texts = model::FormatObservedQuantities(quantities, c.separator);
    EXPECT_EQ(spoken::BeamDescription(quantities, texts), c.beam);
    EXPECT_EQ(spoken::SpectrumDescription(quantities, texts, c.separator), c.spectrum);
    const std::string announcement = spoken::StepAnnouncement(c.position, texts);
    // rfind() with start 0 can match only at index 0, so this is a starts-with check; a match
    // further in gives npos and fails.
    EXPECT_EQ(
        announcement.rfind(spoken::PositionText(c.position) + ": Blickwinkel " + texts.Angle, 0),
        0U)
        << announcement;
    // These readings may stand anywhere in the announcement: their order is left open, unlike the
    // angle, which has to follow the position.
    for (const std::string& reading :
         {texts.Distance + " kpc", texts.Frequency + " MHz", texts.Velocity + " km/s"})
        EXPECT_NE(announcement.find(reading), std::string::npos) << reading;
}

INSTANTIATE_TEST_SUITE_P(
    Sides, SpokenState,
    testing::Values(
        SpokenCase{1, ",",
                   "Der Teleskopstrahl zeigt 11,00 Bogenminuten links vom Galaxienzentrum auf die "
                   "große Achse der Galaxie.",
                   "Die Wasserstofflinie ragt bei 1421,069 MHz aus dem Rauschen, über der "
                   "Ruhefrequenz von 1420,406 MHz."},
        SpokenCase{29, ".", "Der Teleskopstrahl zeigt auf das Galaxienzentrum.",
                   "Die Wasserstofflinie ragt bei 1420.406 MHz aus dem Rauschen, genau bei der "
                   "Ruhefrequenz von 1420.406 MHz."},
        // Right of the centre: the side in words, the reading without its minus sign.
        SpokenCase{31, ".",
                   "Der Teleskopstrahl zeigt 0.50 Bogenminuten rechts vom Galaxienzentrum auf die "
                   "große Achse der Galaxie.",
                   "Die Wasserstofflinie ragt bei 1419.997 MHz aus dem Rauschen, unter der "
                   "Ruhefrequenz von 1420.406 MHz."}));

TEST(PositionText, CountsFromOneToTheLastPosition) {
    EXPECT_EQ(spoken::PositionText(1), "Position 1 von 57");
    EXPECT_EQ(spoken::PositionText(57), "Position 57 von 57");
}

} // namespace
