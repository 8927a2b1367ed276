// M(r) = v^2 r / G against values worked out by hand for NGC3198.
#include "model/enclosed_mass.h"

#include <gtest/gtest.h>

namespace {

struct MassCase {
    double velocityKms;
    double radiusKpc;
    double solarMasses;
};

class EnclosedMass : public testing::TestWithParam<MassCase> {};

TEST_P(EnclosedMass, IsVSquaredROverG) {
    const MassCase& c = GetParam();
    EXPECT_NEAR(model::EnclosedMassSolarMasses(c.velocityKms, c.radiusKpc), c.solarMasses,
                c.solarMasses * 1e-4 + 1e-9);
}

// 157 km/s at the edge of the visible disc (9.37 kpc): about 5.4e10 solar masses; 149 km/s at
// 29.44 kpc: about 1.5e11. Either side of the galaxy gives the same mass.
INSTANTIATE_TEST_SUITE_P(NGC3198, EnclosedMass,
                         testing::Values(MassCase{157, 9.3658, 5.3676e10},
                                         MassCase{-157, -9.3658, 5.3676e10},
                                         MassCase{149, 29.438, 1.51957e11}, MassCase{0, 0, 0}));

} // namespace
