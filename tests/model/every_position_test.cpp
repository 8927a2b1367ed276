#include "model/observed_quantities.h"
#include "model/rotation_table.h"
#include "model/spectrum.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

// Every reading of every position and its spectrum's peak channel, as the desktop edition shows
// them. The browser edition is built from the same sources with another compiler and C library,
// so this table is what keeps the two editions showing the same numbers and channels.

namespace {

struct PositionReadings {
    int position;
    const char* angle;
    const char* velocity;
    const char* distance;
    const char* frequency;
    int peakChannel;
};

void PrintTo(const PositionReadings& row, std::ostream* os) {
    *os << "position " << row.position;
}

constexpr auto AllPositions = std::to_array<PositionReadings>({
    {1, "11.00", "149", "29.44", "1421.069", 182},
    {2, "10.50", "150", "28.10", "1421.074", 182},
    {3, "10.00", "150", "26.76", "1421.074", 182},
    {4, "9.50", "149", "25.42", "1421.069", 182},
    {5, "9.00", "148", "24.09", "1421.065", 182},
    {6, "8.50", "148", "22.75", "1421.065", 182},
    {7, "8.00", "147", "21.41", "1421.060", 181},
    {8, "7.50", "146", "20.07", "1421.056", 181},
    {9, "7.00", "148", "18.73", "1421.065", 182},
    {10, "6.50", "149", "17.40", "1421.069", 182},
    {11, "6.00", "150", "16.06", "1421.074", 182},
    {12, "5.50", "153", "14.72", "1421.087", 183},
    {13, "5.00", "154", "13.38", "1421.091", 184},
    {14, "4.50", "153", "12.04", "1421.087", 183},
    {15, "4.00", "153", "10.70", "1421.087", 183},
    {16, "3.50", "157", "9.37", "1421.105", 185},
    {17, "3.00", "156", "8.03", "1421.100", 184},
    {18, "2.75", "155", "7.36", "1421.096", 184},
    {19, "2.50", "152", "6.69", "1421.082", 183},
    {20, "2.25", "148", "6.02", "1421.065", 182},
    {21, "2.00", "147", "5.35", "1421.060", 181},
    {22, "1.75", "145", "4.68", "1421.051", 181},
    {23, "1.50", "142", "4.01", "1421.038", 180},
    {24, "1.25", "134", "3.35", "1421.002", 177},
    {25, "1.00", "123", "2.68", "1420.953", 173},
    {26, "0.75", "110", "2.01", "1420.896", 169},
    {27, "0.50", "92", "1.34", "1420.815", 163},
    {28, "0.25", "55", "0.67", "1420.651", 151},
    {29, "0.00", "0", "0.00", "1420.406", 132},
    {30, "-0.25", "-55", "-0.67", "1420.161", 114},
    {31, "-0.50", "-92", "-1.34", "1419.997", 101},
    {32, "-0.75", "-110", "-2.01", "1419.916", 95},
    {33, "-1.00", "-123", "-2.68", "1419.859", 91},
    {34, "-1.25", "-134", "-3.35", "1419.810", 87},
    {35, "-1.50", "-142", "-4.01", "1419.774", 85},
    {36, "-1.75", "-145", "-4.68", "1419.761", 84},
    {37, "-2.00", "-147", "-5.35", "1419.752", 83},
    {38, "-2.25", "-148", "-6.02", "1419.747", 83},
    {39, "-2.50", "-152", "-6.69", "1419.730", 81},
    {40, "-2.75", "-155", "-7.36", "1419.716", 80},
    {41, "-3.00", "-156", "-8.03", "1419.712", 80},
    {42, "-3.50", "-157", "-9.37", "1419.707", 80},
    {43, "-4.00", "-153", "-10.70", "1419.725", 81},
    {44, "-4.50", "-153", "-12.04", "1419.725", 81},
    {45, "-5.00", "-154", "-13.38", "1419.721", 81},
    {46, "-5.50", "-153", "-14.72", "1419.725", 81},
    {47, "-6.00", "-150", "-16.06", "1419.738", 82},
    {48, "-6.50", "-149", "-17.40", "1419.743", 82},
    {49, "-7.00", "-148", "-18.73", "1419.747", 83},
    {50, "-7.50", "-146", "-20.07", "1419.756", 83},
    {51, "-8.00", "-147", "-21.41", "1419.752", 83},
    {52, "-8.50", "-148", "-22.75", "1419.747", 83},
    {53, "-9.00", "-148", "-24.09", "1419.747", 83},
    {54, "-9.50", "-149", "-25.42", "1419.743", 82},
    {55, "-10.00", "-150", "-26.76", "1419.738", 82},
    {56, "-10.50", "-150", "-28.10", "1419.738", 82},
    {57, "-11.00", "-149", "-29.44", "1419.743", 82},
});

class EveryPositionTest : public ::testing::TestWithParam<PositionReadings> {
protected:
    model::RandomGenerator generator;
};

TEST_P(EveryPositionTest, ShowsTheSameTexts) {
    const PositionReadings& row = GetParam();
    const model::ObservedTexts texts =
        model::FormatObservedQuantities(model::ComputeObservedQuantities(row.position), ".");
    EXPECT_EQ(texts.Angle, row.angle);
    EXPECT_EQ(texts.Velocity, row.velocity);
    EXPECT_EQ(texts.Distance, row.distance);
    EXPECT_EQ(texts.Frequency, row.frequency);
}

TEST_P(EveryPositionTest, PutsThePeakInTheSameChannel) {
    const PositionReadings& row = GetParam();
    const double velocity = model::RotationTable[row.position].VelocityKms;
    EXPECT_EQ(model::GenerateSpectrum(velocity, generator).PeakChannel, row.peakChannel);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryPositionTest, ::testing::ValuesIn(AllPositions),
                         [](const auto& info) {
                             return "Position" + std::to_string(info.param.position);
                         });

} // namespace
