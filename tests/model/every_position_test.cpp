#include "model/observed_quantities.h"
#include "model/rotation_table.h"
#include "model/spectrum.h"

#include <golden_readings.h>
#include <gtest/gtest.h>

#include <array>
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
    {1, 182},  {2, 182},  {3, 182},  {4, 182},  {5, 182},  {6, 182},  {7, 181},  {8, 181},
    {9, 182},  {10, 182}, {11, 182}, {12, 183}, {13, 184}, {14, 183}, {15, 183}, {16, 185},
    {17, 184}, {18, 184}, {19, 183}, {20, 182}, {21, 181}, {22, 181}, {23, 180}, {24, 177},
    {25, 173}, {26, 169}, {27, 163}, {28, 151}, {29, 132}, {30, 114}, {31, 101}, {32, 95},
    {33, 91},  {34, 87},  {35, 85},  {36, 84},  {37, 83},  {38, 83},  {39, 81},  {40, 80},
    {41, 80},  {42, 80},  {43, 81},  {44, 81},  {45, 81},  {46, 81},  {47, 82},  {48, 82},
    {49, 83},  {50, 83},  {51, 83},  {52, 83},  {53, 83},  {54, 82},  {55, 82},  {56, 82},
    {57, 82},
});

class EveryPositionTest : public ::testing::TestWithParam<PositionReadings> {
protected:
    model::RandomGenerator generator;
};

TEST_P(EveryPositionTest, ShowsTheSameTexts) {
    const PositionReadings& row = GetParam();
    const golden::Readings& expected = golden::At(row.position);
    const model::ObservedTexts texts =
        model::FormatObservedQuantities(model::ComputeObservedQuantities(row.position), ".");
    EXPECT_EQ(texts.Angle, expected.Edit1);
    EXPECT_EQ(texts.Velocity, expected.Edit3);
    EXPECT_EQ(texts.Distance, expected.Edit2);
    EXPECT_EQ(texts.Frequency, expected.Edit4);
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
