// Files that LibreOffice Calc saved again from the program's own CSV open with the same rows: the
// numbers are compared as numbers, within the rounding the spreadsheet wrote them with.
#include "model/log_import.h"

#include <gtest/gtest.h>
#include <spreadsheet_files.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct SavedAgain {
    const char* name;
    std::string_view program; // as the program wrote it
    std::string_view calc;    // after Calc opened and saved it
};

class SpreadsheetFile : public testing::TestWithParam<SavedAgain> {};

// Position and own value of each row, in the file's order.
using Rows = std::vector<std::pair<int, std::optional<double>>>;

Rows Read(std::string_view text) {
    const model::LogImport read = model::ReadLogCsv(text);
    EXPECT_TRUE(read.Ok()) << read.Problem;
    Rows rows;
    for (const model::LogRow& row : read.Rows)
        rows.emplace_back(row.Position, row.StudentVelocityKms);
    return rows;
}

TEST_P(SpreadsheetFile, OpensWithTheRowsTheProgramWrote) {
    const SavedAgain& c = GetParam();
    ASSERT_NE(c.calc, c.program) << "the spreadsheet wrote the numbers its own way";
    const Rows expected{{57, -148.5},       {50, std::nullopt}, {42, std::nullopt}, {40, 0.0},
                        {33, std::nullopt}, {29, 150.0},        {25, std::nullopt}, {18, 157.25},
                        {7, std::nullopt},  {2, std::nullopt},  {1, std::nullopt}};
    EXPECT_EQ(Read(c.program), expected);
    EXPECT_EQ(Read(c.calc), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Calc, SpreadsheetFile,
    testing::Values(SavedAgain{"SemicolonsAndDecimalComma",
                               spreadsheet::program_semicolon_decimal_comma,
                               spreadsheet::calc_semicolon_decimal_comma},
                    SavedAgain{"CommasAndDecimalPoint", spreadsheet::program_comma_decimal_point,
                               spreadsheet::calc_comma_decimal_point}),
    [](const testing::TestParamInfo<SavedAgain>& info) { return std::string(info.param.name); });

} // namespace
