// Reading the program's own CSV files back, and refusing files from elsewhere or damaged ones
// with the line named; and the store's text, which adds what was exported.
#include "model/log_export.h"
#include "model/log_import.h"
#include "model/log_store_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The log sorts by signed distance, which falls as the position number rises, so the rows come out
// as 50, 29, 3. Index 0 is therefore position 50, and that row alone carries a student's velocity;
// the other two stand for the empty value.
model::MeasurementLog ThreeRows() {
    model::MeasurementLog log;
    for (const int position : {3, 29, 50})
        log.Record(position);
    log.SetStudentVelocity(0, -148.5);
    return log;
}

// Keeps the order of the rows, so comparing two results checks the sorting as well as the content.
std::vector<int> Positions(const std::vector<model::LogRow>& rows) {
    std::vector<int> positions;
    positions.reserve(rows.size());
    for (const model::LogRow& row : rows)
        positions.push_back(row.Position);
    return positions;
}

// `from` replaced by `to`, once or everywhere.
std::string Replaced(std::string text, const std::string& from, const std::string& to,
                     bool everywhere = false) {
    std::size_t at = text.find(from);
    // A `from` that is not found is reported as a failure but does not stop the caller, and the
    // text comes back unchanged. Without this check a case could go on with a text that was never
    // edited.
    EXPECT_NE(at, std::string::npos) << from;
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        // Searching on from behind the inserted text keeps a `to` that contains `from` from being
        // replaced again without end. Unless everywhere is set, npos ends the loop after the first
        // hit: "1,2,3" with "," to "." gives "1.2,3".
        at = everywhere ? text.find(from, at + to.size()) : std::string::npos;
    }
    return text;
}

// One way a file may look. The options decide what CsvText writes, Edit then changes that text,
// and the result goes to ReadLogCsv.
struct Dialect {
    const char* Name;
    // Also tells the test what to expect: without the student's column the values read back have
    // to be empty.
    model::ExportOptions Options;
    // Turns the written text into what another program or an older one left.
    std::string (*Edit)(const std::string&);
};

std::string AsIs(const std::string& text) {
    return text;
}
std::string LineFeedsOnly(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (c != '\r')
            out += c;
    return out;
}
// The line feeds have to be alone first. Turning "\n" into "\r" in the text as written would leave
// "\r\r", an empty line after each row.
std::string CarriageReturnsOnly(const std::string& text) {
    return Replaced(LineFeedsOnly(text), "\n", "\r", true);
}
std::string WithoutByteOrderMark(const std::string& text) {
    // Cuts by length without looking, so the text has to begin with the mark; otherwise the start
    // of the header would be lost.
    return text.substr(model::Utf8ByteOrderMark.size());
}
// A file from before the mass column: its last column cut off.
std::string WithoutLastColumn(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        // Each line, the last included, has to end in "\r\n", because the next start is reckoned
        // from the end found here.
        const std::size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end - start);
        // Looks at the whole text: a semicolon anywhere means that semicolons separate the fields
        // and commas may be decimal commas. A text without one is separated by commas.
        const char separator = text.find(';') != std::string::npos ? ';' : ',';
        // The header is cut like the rows, so names and values still match in number. The cut
        // takes the last column whatever it holds, so the options must not put another column
        // behind the one to be removed.
        out += line.substr(0, line.rfind(separator)) + "\r\n";
        start = end + 2;
    }
    return out;
}

// The same suite name serves the parameterised test and, further down, plain tests written with
// TEST; those take no Dialect.
class ReadBack : public testing::TestWithParam<Dialect> {};

TEST_P(ReadBack, GivesTheRowsThatWereWritten) {
    const model::MeasurementLog log = ThreeRows();
    const model::LogImport read =
        model::ReadLogCsv(GetParam().Edit(model::CsvText(log, GetParam().Options)));
    // Stops here on a refusal, so that its message is what the failure shows and not a list of
    // missing rows.
    ASSERT_TRUE(read.Ok()) << read.Problem;
    EXPECT_EQ(Positions(read.Rows), Positions(log.Rows()));
    for (std::size_t i = 0; i < read.Rows.size(); ++i) {
        // ThreeRows marks nothing as exported, so this flag can come only from the reader.
        EXPECT_TRUE(read.Rows[i].Exported) << "a row read from a file is in a file";
        // Compared exactly: reading has to arrive at the same double as recording did.
        EXPECT_EQ(read.Rows[i].Quantities.VelocityKms, log.Rows()[i].Quantities.VelocityKms);
        // In a dialect without the student's column even position 50 has to come back empty, since
        // its -148.5 was never written.
        EXPECT_EQ(read.Rows[i].StudentVelocityKms, GetParam().Options.WithStudentVelocity
                                                       ? log.Rows()[i].StudentVelocityKms
                                                       : std::nullopt);
    }
}

// The first value of the options is the decimal separator, and the field separator follows from
// it: "," goes with semicolons and "." with commas. The names become part of the test names, so
// they have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Dialects, ReadBack,
    testing::Values(
        Dialect{"GermanSemicolons", {",", true, false, false}, AsIs},
        Dialect{"EnglishCommas", {".", true, false, false}, AsIs},
        Dialect{"StudentsColumnGerman", {",", false, true, true}, AsIs},
        Dialect{"StudentsColumnEnglish", {".", true, true, false}, AsIs},
        Dialect{"LineFeedsOnly", {",", true, true, false}, LineFeedsOnly},
        Dialect{"CarriageReturnsOnly", {".", true, true, false}, CarriageReturnsOnly},
        Dialect{"TaskWithCheckingMassFromOwnValues", {",", true, true, true}, AsIs},
        Dialect{"NoByteOrderMark", {".", true, false, false}, WithoutByteOrderMark},
        Dialect{"OlderWithoutMass", {",", true, false, false}, WithoutLastColumn},
        Dialect{"OlderWithoutMassOrVelocity", {".", false, false, false}, WithoutLastColumn}),
    [](const testing::TestParamInfo<Dialect>& info) { return std::string(info.param.Name); });

// A text that has to be refused, and the words the refusal has to begin with.
struct Damage {
    const char* Name;
    std::string Text;
    // The start of the message: the line it names.
    std::string Names;
};

// Five columns, the same that Row leaves in a line. It stands before the two headers below because
// they are built from it, and globals in one file are initialised from top to bottom.
const std::string GermanHeader =
    "Position;Blickwinkel in Bogenminuten;Abstand vom Zentrum in kpc;Frequenz in MHz;"
    "Rotationsgeschwindigkeit in km/s\r\n";
// The last two characters are the "\r\n". They come off so that a column can be added to the same
// line, and the new column brings its own line end.
const std::string MassHeader =
    GermanHeader.substr(0, GermanHeader.size() - 2) + ";Eingeschlossene Masse in 10^10 M☉\r\n";
const std::string OwnAndMassHeader = GermanHeader.substr(0, GermanHeader.size() - 2) +
                                     ";Eigene Geschwindigkeit in km/s;Eingeschlossene Masse in "
                                     "10^10 M☉\r\n";
// A position's row as the program writes it, without the mass.
std::string Row(int position) {
    model::MeasurementLog log;
    log.Record(position);
    const std::string text = model::CsvText(log, {",", true, false, false});
    // Skips the header by going two characters past its line end, so what remains is the single
    // row of this log.
    const std::size_t second = text.find("\r\n") + 2;
    const std::string line = text.substr(second);
    // The mass is the last field, so cutting at the last semicolon takes it away together with the
    // "\r\n", which is put back. What is left fits GermanHeader.
    return line.substr(0, line.find_last_of(';')) + "\r\n";
}
std::string Row29() {
    return Row(29);
}

class Refuse : public testing::TestWithParam<Damage> {};

TEST_P(Refuse, NamesTheLine) {
    const model::LogImport read = model::ReadLogCsv(GetParam().Text);
    EXPECT_FALSE(read.Ok());
    EXPECT_TRUE(read.Rows.empty());
    // Searching backwards from index 0 can match at the very start only, so 0 means that the
    // message begins with the expected words.
    EXPECT_EQ(read.Problem.rfind(GetParam().Names, 0), 0U) << read.Problem;
}

INSTANTIATE_TEST_SUITE_P(
    Damages, Refuse,
    testing::Values(
        Damage{"Empty", "", "Die Datei ist leer"},
        Damage{"ForeignHeader", "Name;Alter\r\nAnna;12\r\n", "Zeile 1:"},
        Damage{"Garbage", std::string("\x89PNG\r\n\x1a\n") + std::string(2, '\0'), "Zeile 1:"},
        Damage{"WrongFrequency", GermanHeader + Row29() + Replaced(Row29(), "29;", "30;"),
               "Zeile 3:"},
        Damage{"PositionOutOfRange", GermanHeader + Replaced(Row29(), "29;", "58;"), "Zeile 2:"},
        Damage{"PositionNotANumber", GermanHeader + Replaced(Row29(), "29;", "x;"), "Zeile 2:"},
        Damage{"Duplicate", GermanHeader + Row29() + Row29(), "Zeile 3: Die Position 29 steht"},
        Damage{"MissingField", GermanHeader + Row29().substr(0, Row29().rfind(';')) + "\r\n",
               "Zeile 2:"},
        Damage{"StudentValueTooLarge",
               "Position,Blickwinkel in Bogenminuten,Abstand vom Zentrum in kpc,Frequenz in "
               "MHz,Eigene Geschwindigkeit in km/s\r\n" +
                   Replaced(Replaced(Replaced(Row29(), ",", "."), ";", ","), "\r\n", ",501\r\n"),
               "Zeile 2:"},
        Damage{"HeaderOnly", GermanHeader, "Zeile 2: Nach der Kopfzeile folgt kein Messwert"},
        Damage{"HeaderOnlyCarriageReturns", Replaced(GermanHeader, "\r\n", "\r"), "Zeile 2:"},
        Damage{"StrayCarriageReturn",
               GermanHeader + Row29() + Replaced(Row29(), "29;", "30;\r") + Row29(), "Zeile 3:"},
        Damage{"CarriageReturnsAndLineFeedsMixed",
               Replaced(GermanHeader + Row29(), "\r\n", "\r") + "\n", "Zeile 1:"},
        Damage{"PositionLeadingZero", GermanHeader + Replaced(Row29(), "29;", "029;"), "Zeile 2:"},
        Damage{"PositionSigned", GermanHeader + Replaced(Row29(), "29;", "+29;"), "Zeile 2:"},
        Damage{"FrequencyOffByMoreThanItsRounding",
               GermanHeader + Replaced(Row29(), "1420,406", "1420,416"), "Zeile 2: Der Wert"},
        Damage{"FrequencyInExponentForm",
               GermanHeader + Replaced(Row29(), "1420,406", "1,420406E+03"), "Zeile 2:"},
        Damage{"MassThatDisagrees", MassHeader + Replaced(Row29(), "\r\n", ";99,99\r\n"),
               "Zeile 2: Die Masse"},
        Damage{"MassAsFormula", MassHeader + Replaced(Row29(), "\r\n", ";=1+1\r\n"),
               "Zeile 2: Die Masse"},
        Damage{"MassWithNul", MassHeader + Replaced(Row29(), "\r\n", std::string(";0\0\r\n", 5)),
               "Zeile 2: Die Masse"},
        Damage{"MassMissing", MassHeader + Replaced(Row29(), "\r\n", ";\r\n"),
               "Zeile 2: Die Masse"},
        Damage{"MassFromAnotherVelocity",
               OwnAndMassHeader + Replaced(Row(3), "\r\n", ";-148,5;0,00\r\n"),
               "Zeile 2: Die Masse"},
        Damage{"OwnValueInExponentForm",
               OwnAndMassHeader + Replaced(Row29(), "\r\n", ";1e2;0,00\r\n"), "Zeile 2:"},
        Damage{"OwnValueWithTooManyDigits",
               OwnAndMassHeader + Replaced(Row29(), "\r\n", ";499,99999999999999999999;0,00\r\n"),
               "Zeile 2:"},
        Damage{"NameDiffersBetweenRows",
               GermanHeader.substr(0, GermanHeader.size() - 2) + ";Name\r\n" +
                   Replaced(Row(3), "\r\n", ";Anna\r\n") + Replaced(Row29(), "\r\n", ";Ben\r\n"),
               "Zeile 3: Der Name"},
        Damage{"NameAsFormula",
               GermanHeader.substr(0, GermanHeader.size() - 2) + ";Name\r\n" +
                   Replaced(Row29(), "\r\n", ";=HYPERLINK(1)\r\n"),
               "Zeile 2: Der Name"},
        Damage{"NameWithBidiOverride",
               GermanHeader.substr(0, GermanHeader.size() - 2) + ";Name\r\n" +
                   Replaced(Row29(), "\r\n", ";Anna\u202E\r\n"),
               "Zeile 2: Der Name"},
        Damage{"StudentValueNotANumber",
               GermanHeader.substr(0, GermanHeader.size() - 2) +
                   ";Eigene Geschwindigkeit in km/s\r\n" + Replaced(Row29(), "\r\n", ";zwölf\r\n"),
               "Zeile 2:"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.Name); });

TEST(ReadBack, TheStudentsNameEvenWithTheSeparatorAndQuotationMarks) {
    // The decimal comma brings semicolons between the fields and the decimal point brings commas.
    // The name holds both characters, so in either round it contains the separator in use.
    for (const char* separator : {",", "."}) {
        model::MeasurementLog log = ThreeRows();
        log.SetStudentName("Müller, \"Anna\"; 9b");
        const model::ExportOptions options{separator, true, true, false};
        const std::string text = model::CsvText(log, options);
        const model::LogImport read = model::ReadLogCsv(text);
        ASSERT_TRUE(read.Ok()) << read.Problem;
        EXPECT_EQ(read.StudentName, log.StudentName()) << separator;
        EXPECT_EQ(Positions(read.Rows), Positions(log.Rows()));
        // Written back, the file is the same: nothing of the name is lost or doubled.
        model::MeasurementLog again;
        again.Restore(read.Rows);
        again.SetStudentName(read.StudentName);
        EXPECT_EQ(model::CsvText(again, options), text);
    }
}

// A file as a spreadsheet on Windows saves it: Windows-1252 ("ANSI"), without the byte order
// mark, a character it lacks as "?"; or UTF-16 ("Unicode-Text"), with or without its mark.
std::string AsWindows1252(const std::string& utf8) {
    std::string out;
    // The byte order mark is three bytes long and has no counterpart in Windows-1252, so the loop
    // starts behind it.
    for (std::size_t at = utf8.starts_with(model::Utf8ByteOrderMark) ? 3 : 0; at < utf8.size();) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for ASCII in the
        // comparison below.
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            out += utf8[at++];
        } else if ((lead & 0xE0) == 0xC0 && lead <= 0xC3) {
            // Leads 0xC2 and 0xC3 cover U+0080 to U+00FF. The lead gives the top two bits and the
            // next byte the lower six: ß is C3 9F, so 0xC0 | 0x1F makes 0xDF.
            out += static_cast<char>(((lead & 0x03) << 6) | (utf8[at + 1] & 0x3F));
            at += 2;
        } else {
            out += '?';
            // The four-byte test has to come first, since a lead such as 0xF0 also passes the
            // three-byte test. The ☉ of the mass column is E2 98 89, so three bytes become one
            // "?".
            at += (lead & 0xF0) == 0xF0 ? 4 : (lead & 0xE0) == 0xE0 ? 3 : 2;
        }
    }
    return out;
}

std::string AsUtf16(const std::string& ascii, bool bigEndian, bool mark) {
    std::string out = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (const char c : ascii) {
        // The braces make a string of exactly two characters, NUL included. Each input byte
        // becomes one code unit, "J" being 4A 00 in little endian and 00 4A in big endian. That
        // also suits ö and ß, whose Windows-1252 bytes equal their code points.
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

// The ö and ß take two bytes in UTF-8 and one in Windows-1252, so the name shows whether the
// encoding was recognised.
std::string NamedLog() {
    model::MeasurementLog log = ThreeRows();
    log.SetStudentName("Jörg Weiß");
    return model::CsvText(log, {",", true, true, false});
}

struct Encoded {
    const char* Name;
    std::string Text;
    // Empty: read, with the name; otherwise the start of the refusal.
    std::string Problem;
};

class Encodings : public testing::TestWithParam<Encoded> {};

TEST_P(Encodings, AreReadOrNamed) {
    const model::LogImport read = model::ReadLogCsv(GetParam().Text);
    if (GetParam().Problem.empty()) {
        ASSERT_TRUE(read.Ok()) << read.Problem;
        EXPECT_EQ(read.StudentName, "Jörg Weiß");
        EXPECT_EQ(Positions(read.Rows), Positions(ThreeRows().Rows()));
    } else {
        // A file that was read after all has an empty problem and fails here too, because the
        // expected start is not empty.
        EXPECT_EQ(read.Problem.substr(0, GetParam().Problem.size()), GetParam().Problem)
            << read.Problem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Encodings,
    testing::Values(
        Encoded{"Utf8", NamedLog(), ""}, Encoded{"Windows1252", AsWindows1252(NamedLog()), ""},
        Encoded{"Utf16LittleEndianWithMark", AsUtf16(AsWindows1252(NamedLog()), false, true),
                "Die Datei ist in UTF-16 gespeichert"},
        Encoded{"Utf16BigEndianWithMark", AsUtf16(AsWindows1252(NamedLog()), true, true),
                "Die Datei ist in UTF-16 gespeichert"},
        Encoded{"Utf16WithoutMark", AsUtf16(AsWindows1252(NamedLog()), false, false),
                "Die Datei ist in UTF-16 gespeichert"},
        // UTF-8 with one damaged byte is not taken for another encoding.
        Encoded{"DamagedUtf8", Replaced(NamedLog(), "Weiß", "Wei\xDF"), "Zeile 2:"}),
    [](const testing::TestParamInfo<Encoded>& info) { return std::string(info.param.Name); });

TEST(ReadBack, AFileWithoutANameGivesNone) {
    const model::LogImport read = model::ReadLogCsv(model::CsvText(ThreeRows(), {}));
    ASSERT_TRUE(read.Ok()) << read.Problem;
    EXPECT_TRUE(read.StudentName.empty());
    EXPECT_EQ(model::CsvText(ThreeRows(), {}).find("Name"), std::string::npos)
        << "a log without a name writes no name column";
}

// The text has no mass column and one row instead of three; neither may count as damage.
TEST(ReadBack, KeepsOnlyTheChecksOfColumnsThatArePresentAndReadsFewerRowsThanWritten) {
    const model::LogImport read = model::ReadLogCsv(GermanHeader + Row29());
    ASSERT_TRUE(read.Ok()) << read.Problem;
    EXPECT_EQ(Positions(read.Rows), std::vector<int>{29});
}

TEST(StoreText, KeepsWhatWasExportedAndTheStudentsValues) {
    model::MeasurementLog log = ThreeRows();
    // One row of three, position 29. ReadLogCsv marks whatever it reads as exported, so a mixture
    // can survive only if the store's text records it.
    log.MarkExported({log.Rows()[1]});
    const model::LogImport read =
        model::ReadStoreText(model::StoreText(log, {".", true, true, false}));
    ASSERT_TRUE(read.Ok()) << read.Problem;
    // Has to stop on a difference, since the loop indexes the rows read by the size of the log.
    ASSERT_EQ(Positions(read.Rows), Positions(log.Rows()));
    for (std::size_t i = 0; i < log.Size(); ++i) {
        EXPECT_EQ(read.Rows[i].Exported, log.Rows()[i].Exported) << i;
        EXPECT_EQ(read.Rows[i].StudentVelocityKms, log.Rows()[i].StudentVelocityKms) << i;
    }
}

// The counterpart to the HeaderOnly case: a CSV file without readings is refused, but a store
// without rows is a valid state.
TEST(StoreText, KeepsALogWhoseRowsWereAllDeleted) {
    const model::LogImport read = model::ReadStoreText(model::StoreText({}, {}));
    ASSERT_TRUE(read.Ok()) << read.Problem;
    EXPECT_TRUE(read.Rows.empty());
}

TEST(StoreText, RefusesADamagedStoreNamingTheLineOfTheWholeText) {
    model::MeasurementLog log = ThreeRows();
    const std::string text = model::StoreText(log, {".", true, true, false});
    EXPECT_EQ(model::ReadStoreText(text.substr(0, text.size() - 9)).Problem.rfind("Zeile 5:", 0),
              0U);
    EXPECT_FALSE(model::ReadStoreText(text.substr(text.find('\n') + 1)).Ok())
        << "a plain CSV is no store";
    // The CSV part is intact; the 99 in the first line fits none of the rows 3, 29 and 50.
    EXPECT_FALSE(model::ReadStoreText("Rotationskurve-Sicherung;gespeichert:99\n" +
                                      text.substr(text.find('\n') + 1))
                     .Ok());
}

TEST(MeasurementLog, RestoreSortsAsRecordingDoesAndKeepsWhatTheRowsHold) {
    model::MeasurementLog recorded = ThreeRows();
    // Reversed, the rows run 3, 29, 50, so rows[0], marked next, is position 3 and has to end up
    // last.
    std::vector<model::LogRow> rows(recorded.Rows().rbegin(), recorded.Rows().rend());
    rows[0].Exported = true;
    model::MeasurementLog restored;
    // Position 10 is not among the rows restored and has to be gone afterwards: Restore replaces
    // the content and does not add to it.
    restored.Record(10);
    restored.Restore(rows);
    EXPECT_EQ(Positions(restored.Rows()), Positions(recorded.Rows()));
    EXPECT_TRUE(restored.Rows().back().Exported);
    EXPECT_EQ(restored.Rows().front().StudentVelocityKms, -148.5);
}

} // namespace
