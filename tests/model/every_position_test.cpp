#include "model/observed_quantities.h"
#include "model/rotation_table.h"
#include "model/spectrum.h"

#include <golden_readings.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

// Every reading of every position and its spectrum's peak channel, as the desktop edition shows
// them. The browser edition is built from the same sources with another compiler and C library,
// so this table is what keeps the two editions showing the same numbers and channels.

namespace {

// The readings themselves are in the golden table; the peak channel is this table's own.
struct PositionReadings {
    int position;
    int peakChannel;
};

void PrintTo(const PositionReadings& row, std::ostream* os) {
    *os << "position " << row.position;
}

constexpr auto AllPositions = std::to_array<PositionReadings>({
    {1, 179},  {2, 179},  {3, 179},  {4, 179},  {5, 179},  {6, 179},  {7, 178},  {8, 178},
    {9, 179},  {10, 179}, {11, 179}, {12, 180}, {13, 180}, {14, 180}, {15, 180}, {16, 181},
    {17, 181}, {18, 181}, {19, 180}, {20, 179}, {21, 178}, {22, 178}, {23, 177}, {24, 174},
    {25, 171}, {26, 167}, {27, 161}, {28, 149}, {29, 132}, {30, 115}, {31, 103}, {32, 98},
    {33, 94},  {34, 90},  {35, 88},  {36, 87},  {37, 86},  {38, 86},  {39, 85},  {40, 84},
    {41, 83},  {42, 83},  {43, 84},  {44, 84},  {45, 84},  {46, 84},  {47, 85},  {48, 85},
    {49, 86},  {50, 86},  {51, 86},  {52, 86},  {53, 86},  {54, 85},  {55, 85},  {56, 85},
    {57, 85},
});

class EveryPositionTest : public ::testing::TestWithParam<PositionReadings> {
protected:
    model::RandomGenerator generator;
};

TEST_P(EveryPositionTest, ShowsTheSameTexts) {
    const PositionReadings& row = GetParam();
    const golden::Readings& expected = golden::At(row.position);
    const model::ObservedTexts texts = model::FormatObservedQuantities(
        model::ComputeObservedQuantities(model::StartGalaxy(), row.position), ".");
    EXPECT_EQ(texts.Angle, expected.Edit1);
    EXPECT_EQ(texts.Velocity, expected.Edit3);
    EXPECT_EQ(texts.Distance, expected.Edit2);
    EXPECT_EQ(texts.Frequency, expected.Edit4);
}

TEST_P(EveryPositionTest, PutsThePeakInTheSameChannel) {
    const PositionReadings& row = GetParam();
    const double velocity = model::RotationTable[row.position].VelocityKms;
    EXPECT_EQ(model::GenerateSpectrum(model::StartGalaxy(), velocity, generator).PeakChannel,
              row.peakChannel);
}

// A student who reads the peak off the spectrum finds the frequency the readout shows: the
// channel (0.0142 MHz wide, channel 0 at 99896 channels) of the shown frequency text lies within
// one channel of the peak.
TEST_P(EveryPositionTest, PutsThePeakAtTheShownFrequency) {
    const PositionReadings& row = GetParam();
    const std::string shown(golden::At(row.position).Edit4);
    const double channelOfShown = std::strtod(shown.c_str(), nullptr) / 0.0142 - 99896;
    const double velocity = model::RotationTable[row.position].VelocityKms;
    const int peak = model::GenerateSpectrum(model::StartGalaxy(), velocity, generator).PeakChannel;
    EXPECT_LE(std::fabs(peak - channelOfShown), 1.0) << "shown " << shown << " MHz";
}

INSTANTIATE_TEST_SUITE_P(Table, EveryPositionTest, ::testing::ValuesIn(AllPositions),
                         [](const auto& info) {
                             return "Position" + std::to_string(info.param.position);
                         });

} // namespace
