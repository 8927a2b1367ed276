// The clipboard's tab-separated text and the CSV file, in both locales, with and without the
// velocity, and read back into the numbers they came from.
#include "model/log_export.h"
#include "model/rotation_table.h"

#include <golden_readings.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Table = std::vector<std::vector<std::string>>;

// Splits a text into lines (ending in `end`) and fields; fails on a text that does not end a line.
Table Parse(const std::string& text, char separator, const std::string& end) {
    Table table;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t stop = text.find(end, start);
        if (stop == std::string::npos) {
            ADD_FAILURE() << "the last line is not ended";
            break;
        }
        std::vector<std::string> fields;
        std::stringstream line(text.substr(start, stop - start));
        std::string field;
        while (std::getline(line, field, separator))
            fields.push_back(field);
        table.push_back(fields);
        start = stop + end.size();
    }
    return table;
}

double Number(std::string text) {
    for (char& c : text)
        if (c == ',')
            c = '.';
    char* rest = nullptr;
    const double value = std::strtod(text.c_str(), &rest);
    EXPECT_EQ(*rest, '\0') << text;
    return value;
}

const std::vector<std::string> FullHeader{
    "Position",        "Blickwinkel in Bogenminuten",      "Abstand vom Zentrum in kpc",
    "Frequenz in MHz", "Rotationsgeschwindigkeit in km/s", "Eingeschlossene Masse in 10^10 M☉"};

struct Locale {
    const char* name;
    const char* decimal;
    char csvSeparator;
    const char* golden; // the golden table's texts in this notation
};

void PrintTo(const Locale& locale, std::ostream* os) {
    *os << locale.name;
}

class LogExport : public testing::TestWithParam<Locale> {
protected:
    void SetUp() override {
        for (const int position : {18, 29, 30, 1})
            log.Record(position);
    }

    [[nodiscard]] model::ExportOptions options(bool withVelocity = true) const {
        return {GetParam().decimal, withVelocity};
    }

    // "2.75" with the locale's separator.
    [[nodiscard]] std::string local(std::string text) const {
        for (char& c : text)
            if (c == '.')
                c = GetParam().decimal[0];
        return text;
    }

    // A row as exported: the position, its golden readings in the log's column order, then
    // `rest` (written with ".").
    [[nodiscard]] std::vector<std::string> row(int position,
                                               const std::vector<std::string>& rest) const {
        const golden::Readings& readings = golden::At(position, GetParam().golden);
        std::vector<std::string> fields{std::to_string(position), std::string(readings.Edit1),
                                        std::string(readings.Edit2), std::string(readings.Edit4)};
        for (const std::string& field : rest)
            fields.push_back(local(field));
        return fields;
    }
    // The four logged rows, sorted by distance, with the velocity and the enclosed mass.
    [[nodiscard]] Table loggedRows() const {
        const auto withMass = [this](int position, const std::string& mass) {
            return row(position,
                       {std::string(golden::At(position, GetParam().golden).Edit3), mass});
        };
        return {withMass(30, "0.05"), withMass(29, "0.00"), withMass(18, "4.11"),
                withMass(1, "15.20")};
    }

    model::MeasurementLog log;
};

TEST_P(LogExport, ClipboardTextIsTabSeparatedWithAHeader) {
    const std::string text = model::ClipboardText(log, options());
    const std::string header = "Position\tBlickwinkel in Bogenminuten\tAbstand vom Zentrum in "
                               "kpc\tFrequenz in MHz\tRotationsgeschwindigkeit in "
                               "km/s\tEingeschlossene Masse in 10^10 M☉\n";
    std::string lines;
    for (const auto& fields : loggedRows()) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            lines += (i > 0 ? "\t" : "") + fields[i];
        lines += "\n";
    }
    EXPECT_EQ(text, header + lines);
}

TEST_P(LogExport, CsvIsUtf8WithAHeaderAndTheLocalesSeparators) {
    Table expected{FullHeader};
    for (const auto& fields : loggedRows())
        expected.push_back(fields);
    std::string lines;
    for (const auto& fields : expected) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            lines += (i > 0 ? std::string(1, GetParam().csvSeparator) : "") + fields[i];
        lines += "\r\n";
    }
    // The byte order mark tells spreadsheet programs that the file is UTF-8.
    EXPECT_EQ(model::CsvText(log, options()), "\xEF\xBB\xBF" + lines);
}

TEST_P(LogExport, CsvReadsBackIntoTheLoggedReadings) {
    const std::string text = model::CsvText(log, options());
    const Table table = Parse(text.substr(3), GetParam().csvSeparator, "\r\n");
    ASSERT_EQ(table.size(), log.Size() + 1);
    EXPECT_EQ(table[0], FullHeader);
    for (std::size_t i = 0; i < log.Size(); ++i) {
        const model::LogRow& row = log.Rows()[i];
        const std::vector<std::string>& fields = table[i + 1];
        ASSERT_EQ(fields.size(), 6U);
        EXPECT_EQ(std::stoi(fields[0]), row.Position);
        EXPECT_NEAR(Number(fields[1]), row.Quantities.AngleArcmin, 0.005);
        EXPECT_NEAR(Number(fields[2]), row.Quantities.RingDistanceKpc, 0.005);
        EXPECT_NEAR(Number(fields[3]), row.Quantities.LineFrequencyMHz, 0.0005);
        EXPECT_EQ(Number(fields[4]), row.Quantities.VelocityKms);
        // M = v^2 r / G, in 10^10 solar masses, to 0.005.
        EXPECT_NEAR(Number(fields[5]),
                    row.Quantities.VelocityKms * row.Quantities.VelocityKms *
                        std::abs(row.Quantities.RingDistanceKpc) / 4.30091e-6 / 1e10,
                    0.005);
    }
}

// The CSV's lines without the byte order mark, and the clipboard's, as tables.
std::vector<Table> BothTexts(const model::MeasurementLog& log, const model::ExportOptions& options,
                             char csvSeparator) {
    return {Parse(model::ClipboardText(log, options), '\t', "\n"),
            Parse(model::CsvText(log, options).substr(3), csvSeparator, "\r\n")};
}

TEST_P(LogExport, WithoutTheVelocityBothTextsLeaveOutItsColumnAndTheMass) {
    for (const Table& table : BothTexts(log, options(false), GetParam().csvSeparator)) {
        ASSERT_EQ(table.size(), log.Size() + 1);
        EXPECT_EQ(table[0], (std::vector<std::string>{FullHeader[0], FullHeader[1], FullHeader[2],
                                                      FullHeader[3], FullHeader[5]}));
        for (std::size_t i = 1; i < table.size(); ++i) {
            // The mass would give the hidden velocity away: its field stays empty.
            EXPECT_EQ(table[i].size(), 4U) << "an empty last field";
            for (const std::string& field : table[i])
                EXPECT_NE(field, "155");
        }
    }
}

TEST_P(LogExport, TheStudentsVelocitiesHaveTheirOwnColumnAndTheMassFollowsThem) {
    log.SetStudentVelocity(2, 150.5); // position 18, where the program says 155
    model::ExportOptions studentOptions = options(false);
    studentOptions.WithStudentVelocity = true;
    studentOptions.MassFromStudents = true;
    for (const Table& table : BothTexts(log, studentOptions, GetParam().csvSeparator)) {
        ASSERT_EQ(table.size(), log.Size() + 1);
        EXPECT_EQ(table[0], (std::vector<std::string>{
                                FullHeader[0], FullHeader[1], FullHeader[2], FullHeader[3],
                                "Eigene Geschwindigkeit in km/s", FullHeader[5]}));
        // 150.5^2 * 7.3595 / G = 3.8756e10
        EXPECT_EQ(table[3], row(18, {"150.5", "3.88"}));
        // Rows without a value of their own have neither a velocity nor a mass (the parser drops
        // the empty last field).
        EXPECT_EQ(table[1], row(30, {""}));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, LogExport,
                         testing::Values(Locale{"English", ".", ',', "en"},
                                         Locale{"German", ",", ';', "de"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogExportEmpty, AnEmptyLogGivesTheHeaderAlone) {
    const model::MeasurementLog empty;
    EXPECT_EQ(model::ClipboardText(empty, {}),
              "Position\tBlickwinkel in Bogenminuten\tAbstand vom Zentrum in kpc\tFrequenz in "
              "MHz\tRotationsgeschwindigkeit in km/s\tEingeschlossene Masse in 10^10 M☉\n");
}

} // namespace
