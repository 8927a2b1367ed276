// The mass model of NGC3198: the published curves of the gas and the stellar disc, a dark halo
// the students shape, and how well their sum meets the measured curve. The gas and the stars
// alone fall beyond a few kpc while the measured curve stays flat; the halo fills the gap.
#pragma once

#include <array>
#include <cstddef>

namespace model {

// The published model's distance and the program's; an angle on the sky is the same at both.
inline constexpr double PublishedDistanceMpc = 13.8;
inline constexpr double ProgramDistanceMpc = 9.2;

// The disc's light is measured at this wavelength, where the mass-to-light ratio of stars varies
// least.
inline constexpr double DiscBandMicrometres = 3.6;

// What the students set, with the ranges and steps of their sliders.
struct MassModelParameters {
    double MassToLight = 0.5;      // stellar mass-to-light ratio at 3.6 µm
    double CoreRadiusKpc = 5;      // R_c of the pseudo-isothermal halo
    double AsymptoticSpeedKms = 0; // V∞: the halo's speed far outside its core
};

struct ParameterRange {
    double Minimum, Maximum, Step;
};
inline constexpr ParameterRange MassToLightRange{0.1, 3.0, 0.01};
inline constexpr ParameterRange CoreRadiusRange{0.5, 20, 0.1};
inline constexpr ParameterRange AsymptoticSpeedRange{0, 250, 1};

// One published radius at a chosen distance: the radius follows the angle, the gas and disc
// speeds scale as the square root of the distance, the measured speed stays.
struct MassModelRow {
    double RadiusKpc = 0;
    double ObservedKms = 0;
    double ErrorKms = 0;
    double GasKms = 0;  // may be negative: the gas's pull outwards where its mass lies further out
    double DiscKms = 0; // for a mass-to-light ratio of 1
};

inline constexpr std::size_t PublishedPointCount = 43;
using MassModelData = std::array<MassModelRow, PublishedPointCount>;

// The published rows converted to a distance in Mpc.
MassModelData PublishedMassModel(double distanceMpc = ProgramDistanceMpc);

// The speeds each part alone would give (km/s). A part's squared speed may be negative (the
// gas near the centre); the speed then carries that sign, as the published curves do.
double GasSpeedKms(const MassModelRow& row);
double StarSpeedKms(const MassModelRow& row, double massToLight);
double VisibleSpeedKms(const MassModelRow& row, double massToLight);
// V² = V∞² (1 − (R_c/r) arctan(r/R_c)); zero at the centre.
double HaloSpeedKms(double radiusKpc, double coreRadiusKpc, double asymptoticSpeedKms);
double TotalSpeedKms(const MassModelRow& row, const MassModelParameters& parameters);

// χ²/N of the total curve against the measured one, each point weighted by its error.
double ChiSquaredPerPoint(const MassModelData& data, const MassModelParameters& parameters);

enum class FitVerdict { Good, Fair, Poor };
inline constexpr double GoodFitLimit = 2;
inline constexpr double FairFitLimit = 5;
// "passt gut" up to GoodFitLimit, "passt mäßig" up to FairFitLimit, "passt nicht" above.
FitVerdict VerdictOf(double chiSquaredPerPoint);

// The masses inside the last published radius, in solar masses, from M = V² r / G.
struct EnclosedMasses {
    double RadiusKpc = 0;
    double Total = 0;    // from the model's sum
    double Measured = 0; // from the measured speed
    double Visible = 0;
    double Halo = 0;
    // M_Halo / M_gesamt in per cent; 0 when the model holds no mass.
    [[nodiscard]] double DarkSharePercent() const;
};
EnclosedMasses MassesAtLastRadius(const MassModelData& data, const MassModelParameters& parameters);

} // namespace model
