// The worksheet printed through Qt Print Support into a real PDF file, read back with poppler's
// tools as a reader would: A4 portrait, the title, every row of the table as the page shows it,
// its header again on the next page, the chart at least 12 cm wide, the table's text at least
// 9 pt. And a PDF that cannot be written, or is cut short by a full disk, is reported as a
// failed save, not called printed.
#include "window_fixture.h"

#include "ui/form/pages/ProtocolPage.h"
#include "ui/qt/QtPrinter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// A poppler tool's standard output, or a failure naming it.
QString PopplerOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        ADD_FAILURE() << tool.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PrintedWorksheet : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        start();
    }

    // Records `positions` and opens the log's page, as a class would before printing.
    void recordAndOpen(int first, int last) {
        for (int position = first; position <= last; ++position)
            form->Form().Protocol().Record(position);
        form->Form().ProtocolButtonClick();
    }

    vcl::TPrintResult printTo(const QString& path) {
        QPrinter printer;
        QtPrinter::SetUpPage(printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return QtPrinter::PrintOn(printer, form->Form().Protocol().PrintedWorksheet());
    }

    // The table's rows as the page shows them, each a list of its cells.
    [[nodiscard]] std::vector<QStringList> shownRows() const {
        std::vector<QStringList> rows;
        const QTreeWidget* table = &form->Control<QTreeWidget>("LogTable");
        for (int r = 0; r < table->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c)
                cells << table->topLevelItem(r)->text(c);
            rows.push_back(cells);
        }
        return rows;
    }

    [[nodiscard]] QStringList headerTexts() const {
        QStringList titles;
        const QTreeWidgetItem* header = form->Control<QTreeWidget>("LogTable").headerItem();
        for (int c = 0; c < header->columnCount(); ++c)
            titles << header->text(c);
        return titles;
    }

    // The text of the page, one line per line of the page, its words single-spaced.
    static QStringList pageLines(const QString& pdf, int page) {
        const QString text =
            PopplerOutput(QStringLiteral("pdftotext"),
                          {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                           QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
        QStringList lines;
        for (const QString& line : text.split(QLatin1Char('\n')))
            lines << line.simplified();
        return lines;
    }

    QTemporaryDir folder;
};

TEST_F(PrintedWorksheet, AFullLogRunsOntoASecondPageUnderItsHeader) {
    recordAndOpen(1, 57);
    const QString pdf = folder.filePath(QStringLiteral("arbeitsblatt.pdf"));
    const vcl::TPrintResult result = printTo(pdf);
    ASSERT_EQ(result.Outcome, vcl::TPrintOutcome::Printed) << result.Detail;

    const QString info = PopplerOutput(QStringLiteral("pdfinfo"), {pdf});
    // A4 portrait: 210 × 297 mm are 595.3 × 841.9 points.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 595.3, 1.0);
    EXPECT_NEAR(size.captured(2).toDouble(), 841.9, 1.0);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(pages.hasMatch());
    const int pageCount = pages.captured(1).toInt();
    ASSERT_GE(pageCount, 2) << "57 rows do not fit on one page";

    // Every word of the column titles above a row; a title may wrap onto further lines.
    const QStringList headerWords =
        headerTexts().join(QLatin1Char(' ')).simplified().split(QLatin1Char(' '));
    const auto headedByTitles = [&headerWords](const QStringList& page, qsizetype rowLine) {
        const QStringList above =
            page.mid(0, rowLine).join(QLatin1Char(' ')).split(QLatin1Char(' '));
        return std::all_of(headerWords.begin(), headerWords.end(),
                           [&above](const QString& word) { return above.contains(word); });
    };
    std::vector<QStringList> lines;
    for (int page = 1; page <= pageCount; ++page)
        lines.push_back(pageLines(pdf, page));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Rotationskurve von NGC3198 – Messprotokoll")))
        << lines[0].join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(
        lines[0].filter(QRegularExpression(QStringLiteral("^Name: _+ Datum: _+$"))).size() == 1);
    // Each row on a line of its own, its cells in the page's order, under the column titles on
    // every page that holds rows.
    int rowsFound = 0;
    std::vector<bool> pageHasRows(static_cast<std::size_t>(pageCount), false);
    for (const QStringList& row : shownRows()) {
        const QString line = row.join(QLatin1Char(' ')).simplified();
        for (int page = 0; page < pageCount; ++page) {
            const qsizetype at = lines[page].indexOf(line);
            if (at < 0)
                continue;
            ++rowsFound;
            EXPECT_TRUE(headedByTitles(lines[page], at))
                << "page " << page + 1 << ": no column titles above " << line.toStdString();
            pageHasRows[static_cast<std::size_t>(page)] = true;
            break;
        }
    }
    EXPECT_EQ(rowsFound, 57) << "every row printed";
    EXPECT_TRUE(pageHasRows[1]) << "the table runs onto page 2, under its titles again";
}

TEST_F(PrintedWorksheet, TableTextAndChartAreLargeEnoughOnPaper) {
    recordAndOpen(10, 20);
    const QString pdf = folder.filePath(QStringLiteral("arbeitsblatt.pdf"));
    ASSERT_EQ(printTo(pdf).Outcome, vcl::TPrintOutcome::Printed);

    // The chart: its pixels over its pixels per inch give its printed width.
    const QStringList images =
        PopplerOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
            .split(QLatin1Char('\n'));
    // Columns: page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
    const QStringList chart = images.value(2).simplified().split(QLatin1Char(' '));
    ASSERT_GE(chart.size(), 14) << images.join(QLatin1Char('\n')).toStdString();
    const double widthCm = chart[3].toDouble() / chart[12].toDouble() * 2.54;
    EXPECT_GE(widthCm, 12.0);
    EXPECT_LE(widthCm, 18.0) << "inside the page's margins";

    // A cell's word box: Liberation Sans is 1.15 times its size tall, ascent and descent.
    const QString boxes = PopplerOutput(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QString cell = shownRows().front().value(3);
    const QRegularExpressionMatch word =
        QRegularExpression(
            QStringLiteral("yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">") +
            QRegularExpression::escape(cell) + QStringLiteral("<"))
            .match(boxes);
    ASSERT_TRUE(word.hasMatch()) << cell.toStdString();
    const double heightPt = word.captured(2).toDouble() - word.captured(1).toDouble();
    EXPECT_GE(heightPt / 1.15, 9.0 - 0.1);
}

TEST_F(PrintedWorksheet, TheUsedMassModelFollowsOnAPageOfItsOwnWithItsChart) {
    recordAndOpen(10, 20);
    form->Form().MassModelButtonClick();
    form->Form().MassModelBackButtonClick();
    const QString pdf = folder.filePath(QStringLiteral("arbeitsblatt.pdf"));
    ASSERT_EQ(printTo(pdf).Outcome, vcl::TPrintOutcome::Printed);

    const QStringList last = pageLines(pdf, 2);
    EXPECT_TRUE(last.contains(QStringLiteral("Massenmodell")))
        << last.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(last.filter(QStringLiteral("χ²/N =")).isEmpty());
    EXPECT_FALSE(last.filter(QStringLiteral("Lelli, McGaugh & Schombert 2016")).isEmpty());
    // Its chart on that page, as wide as the log's.
    QStringList onPageTwo;
    for (const QString& line :
         PopplerOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
             .split(QLatin1Char('\n'))
             .mid(2)) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        if (columns.size() >= 14 && columns[0] == QStringLiteral("2") &&
            columns[2] == QStringLiteral("image"))
            onPageTwo << line;
    }
    ASSERT_EQ(onPageTwo.size(), 1) << "the mass model's chart";
    const QStringList chart = onPageTwo[0].simplified().split(QLatin1Char(' '));
    EXPECT_GE(chart[3].toDouble() / chart[12].toDouble() * 2.54, 12.0);
}

// A chart too tall for what the table leaves of the first page goes whole onto the next one:
// nothing of it shows below the first page's text, in its bottom margin.
TEST_F(PrintedWorksheet, AChartThatDoesNotFitUnderTheTableIsPrintedWholeOnTheNextPage) {
    recordAndOpen(1, 20);
    const QString pdf = folder.filePath(QStringLiteral("arbeitsblatt.pdf"));
    ASSERT_EQ(printTo(pdf).Outcome, vcl::TPrintOutcome::Printed);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
            .match(PopplerOutput(QStringLiteral("pdfinfo"), {pdf}));
    ASSERT_EQ(pages.captured(1).toInt(), 2) << "the table on the first page, the chart on the next";

    // Each page at 30 dots per inch in grey, read back as a reader's viewer shows it.
    const auto rendered = [this, &pdf](int page) {
        const QString stem = folder.filePath(QStringLiteral("seite"));
        PopplerOutput(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("30"),
                       QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                       QString::number(page), QStringLiteral("-singlefile"), pdf, stem});
        return QImage(stem + QStringLiteral(".pgm"));
    };
    // The rows of a page, from `from` to `to` in parts of its height, that hold anything but paper.
    const auto inkedRows = [](const QImage& page, double from, double to) {
        int inked = 0;
        for (int y = static_cast<int>(from * page.height()); y < to * page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 250) {
                    ++inked;
                    break;
                }
        return inked;
    };
    const QImage first = rendered(1);
    ASSERT_FALSE(first.isNull());
    // The page's bottom margin is 15 of its 297 mm; the table ends well above it.
    EXPECT_EQ(inkedRows(first, 0.8, 1.0), 0) << "a strip of the chart below the table";
    const QImage second = rendered(2);
    ASSERT_FALSE(second.isNull());
    // The chart is 641 of the page's 1123 px tall, its frame in every row: over half the page.
    EXPECT_GT(inkedRows(second, 0, 1), second.height() / 2) << "the whole chart";
}

TEST_F(PrintedWorksheet, AFileThatCannotBeWrittenIsReportedAsAFailedSave) {
    recordAndOpen(18, 18);
    const vcl::TPrintResult result =
        printTo(folder.filePath(QStringLiteral("fehlt/arbeitsblatt.pdf")));
    EXPECT_EQ(result.Outcome, vcl::TPrintOutcome::Failed);
    EXPECT_EQ(result.FileName, "arbeitsblatt.pdf");
    EXPECT_EQ(result.Written.Problem, vcl::TWriteProblem::NotWritable);
}

// Set in the inner run: the full file system to print onto.
constexpr const char* InnerFolderVariable = "ROTATIONSKURVE_TEST_FOLDER";

// Qt writes a PDF cut at a full disk's end and reports it printed; the file is printed beside
// its place and read back there, so an earlier PDF of the same name stays whole and no part of a
// file is left. The test starts itself again inside a private mount namespace with a 16 KB tmpfs
// (`unshare -rm`, which needs no root) and passes only if it passed there.
TEST_F(PrintedWorksheet, APdfCutShortByAFullDiskIsReportedAsAFullDiskAndKeepsTheOldOne) {
    if (const char* inner = std::getenv(InnerFolderVariable)) {
        const QDir disk(QString::fromLocal8Bit(inner));
        // A small valid PDF already there: one page with a line.
        QByteArray old;
        {
            QBuffer buffer(&old);
            ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
            QPdfWriter writer(&buffer);
            QPainter painter(&writer);
            painter.drawLine(QPointF(100, 100), QPointF(500, 300));
        }
        ASSERT_LT(old.size(), 4096);
        const QString oldPath = disk.filePath(QStringLiteral("a.pdf"));
        {
            QFile file(oldPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(old), old.size());
        }
        recordAndOpen(1, 57);
        for (const char* name : {"a.pdf", "neu.pdf"}) {
            const vcl::TPrintResult result = printTo(disk.filePath(QString::fromLatin1(name)));
            EXPECT_EQ(result.Outcome, vcl::TPrintOutcome::Failed) << name;
            EXPECT_EQ(result.FileName, name);
            EXPECT_EQ(result.Written.Problem, vcl::TWriteProblem::DiskFull) << name;
            EXPECT_EQ(disk.entryList(QDir::Files | QDir::Hidden),
                      QStringList{QStringLiteral("a.pdf")})
                << "no part of a file is left by " << name;
        }
        QFile file(oldPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old) << "the old PDF is whole";
        EXPECT_TRUE(PopplerOutput(QStringLiteral("pdfinfo"), {oldPath})
                        .contains(QRegularExpression(QStringLiteral("Pages: +1\\b"))));
        return;
    }
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(InnerFolderVariable), folder.path());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A missing unshare or a refused namespace fails the test: it never skips.
    process.start(QStringLiteral("unshare"),
                  {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                   QStringLiteral("mount -t tmpfs -o size=16k tmpfs \"$1\" && exec \"$2\" "
                                  "--gtest_filter=\"$3\""),
                   QStringLiteral("sh"), folder.path(), QCoreApplication::applicationFilePath(),
                   QStringLiteral("%1.%2").arg(QString::fromLatin1(test->test_suite_name()),
                                               QString::fromLatin1(test->name()))});
    ASSERT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
    const std::string output = process.readAll().toStdString();
    EXPECT_EQ(process.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

} // namespace
