// The desktop's file writer on real file systems: a full one and a read-only one, each a small
// tmpfs in a private mount namespace (`unshare -rm`, which needs no root), a save killed at its
// rename, and the leftovers such a kill leaves; the log's store the same way, and killed at
// seeded points while rows are stored. A case that needs a namespace starts this program
// again inside one and runs only itself there; the outer run passes only if the inner one did.
#include "form_fakes.h"

#include "model/log_export.h"
#include "model/log_store_text.h"
#include "model/measurement_log.h"
#include "model/rotation_table.h"
#include "ui/form/exports/DocumentExport.h"
#include "ui/form/services/LogStoreKeeper.h"
#include "ui/qt/QtFileWriter.h"
#include "ui/qt/QtLogStore.h"
#include "ui/qt/QtPngEncoder.h"
#include "ui/qt/RegularFileReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Set in the inner run: the folder to work in.
constexpr const char* InnerFolderVariable = "ROTATIONSKURVE_TEST_FOLDER";

std::string ThisTestsFilter() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->test_suite_name()) + "." + test->name();
}

// The file's bytes as they are, byte-order mark included.
std::string ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The environment of an inner run. Its leak check is left to the outer run: in a mount
// namespace or under strace, the sanitizer's own tracing of the process may not be allowed.
QProcessEnvironment InnerEnvironment(const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(InnerFolderVariable), folder);
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan.isEmpty() ? QStringLiteral("detect_leaks=0")
                                      : asan + QStringLiteral(":detect_leaks=0"));
    return environment;
}

// What the program saves: the CSV of a full log, or the chart as PNG.
std::string FullLogCsv() {
    model::MeasurementLog log;
    for (int position = 1; position <= model::PositionCount; ++position)
        log.Record(position);
    return model::CsvText(log, {",", true});
}

std::string NoisyPng(int side) {
    vcl::PixelImage image;
    image.Reset(side, side);
    std::uint32_t state = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            state = state * 1664525U + 1013904223U;
            const auto grey = static_cast<std::uint8_t>(state >> 24);
            image.FillRun(y, x, x + 1, vcl::TColor{grey, grey, grey});
        }
    QtPngEncoder encoder;
    return encoder.EncodePng(image, 96);
}

class RealFileSystem : public testing::Test {
protected:
    // In the outer run: starts this test again inside a new mount namespace, with a 16 KB
    // tmpfs mounted on a fresh folder, checks that it passed there and returns false. In the
    // inner run: returns true, and `folder` is the tmpfs.
    bool insideSmallTmpfs() {
        if (const char* inner = std::getenv(InnerFolderVariable)) {
            folder = QString::fromLocal8Bit(inner);
            return true;
        }
        QTemporaryDir mountPoint;
        EXPECT_TRUE(mountPoint.isValid());
        QProcess inner;
        inner.setProcessEnvironment(InnerEnvironment(mountPoint.path()));
        inner.setProcessChannelMode(QProcess::MergedChannels);
        // A missing unshare or a refused namespace fails the test: it never skips.
        inner.start(QStringLiteral("unshare"),
                    {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("mount -t tmpfs -o size=16k tmpfs \"$1\" && exec \"$2\" "
                                    "--gtest_filter=\"$3\""),
                     QStringLiteral("sh"), mountPoint.path(),
                     QCoreApplication::applicationFilePath(),
                     QString::fromStdString(ThisTestsFilter())});
        EXPECT_TRUE(inner.waitForFinished(60000)) << inner.errorString().toStdString();
        const std::string output = inner.readAll().toStdString();
        EXPECT_EQ(inner.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(inner.exitCode(), 0) << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return false;
    }

    [[nodiscard]] QString path(const QString& name) const { return QDir(folder).filePath(name); }

    // Saves `bytes` over the existing file `name` as the log's page does; returns what the user
    // is told, empty when it worked.
    std::string saveOver(const QString& name, const std::string& bytes) {
        fakes::Dialogs dialogs;
        dialogs.savePath = path(name).toStdString();
        dialogs.answers = {0}; // "Ersetzen"
        DocumentExport exporter(dialogs, writer);
        exporter.Save({"Speichern", name.toStdString(), "Dateien", "x"}, bytes,
                      "Die Messwerte bleiben im Protokoll erhalten.", [](bool) {});
        return dialogs.told.empty() ? std::string() : dialogs.told.front().second;
    }

    QString folder;
    QtFileWriter writer;
};

constexpr const char* OldFile = "the class's earlier file\n";

struct FullDiskCase {
    const char* name;
    const char* fileName;
    std::string (*document)();
    // Another file takes the space that is left first; otherwise the document is larger than
    // the whole disk.
    bool diskFilledFirst;
};

void PrintTo(const FullDiskCase& c, std::ostream* os) {
    *os << c.name;
}

class FullDisk : public RealFileSystem, public testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDisk, KeepsTheOldFileWholeAndSaysTheDiskIsFull) {
    if (!insideSmallTmpfs())
        return;
    const QString name = QString::fromLatin1(GetParam().fileName);
    ASSERT_TRUE(writer.Write(path(name).toStdString(), OldFile).Ok()) << "a small file still fits";
    if (GetParam().diskFilledFirst) {
        QFile filler(path(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    const std::string document = GetParam().document();
    const vcl::TWriteResult result = writer.Write(path(name).toStdString(), document);
    EXPECT_EQ(result.Problem, vcl::TWriteProblem::DiskFull) << result.Detail;
    EXPECT_EQ(ReadAll(path(name)), OldFile);

    const std::string told = saveOver(name, document);
    EXPECT_NE(told.find("Der Datenträger ist voll."), std::string::npos) << told;
    EXPECT_NE(told.find("Die vorhandene Datei ist unverändert."), std::string::npos) << told;
    EXPECT_EQ(ReadAll(path(name)), OldFile);
    QStringList expected{name};
    if (GetParam().diskFilledFirst)
        expected << QStringLiteral("filler");
    expected.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), expected)
        << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Documents, FullDisk,
                         testing::Values(FullDiskCase{"CsvOntoADiskFilledByAnotherFile",
                                                      "messprotokoll.csv", FullLogCsv, true},
                                         FullDiskCase{"PngLargerThanTheDisk", "rotationskurve.png",
                                                      [] { return NoisyPng(160); }, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RealFileSystem, AReadOnlyMountKeepsTheOldFileAndSaysTheFolderIsNotWritable) {
    if (!insideSmallTmpfs())
        return;
    const QString name = QStringLiteral("messprotokoll.csv");
    ASSERT_TRUE(writer.Write(path(name).toStdString(), OldFile).Ok());
    // Read-only for root too, unlike a folder's permissions.
    ASSERT_EQ(QProcess::execute(QStringLiteral("mount"),
                                {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder}),
              0);
    const vcl::TWriteResult result = writer.Write(path(name).toStdString(), FullLogCsv());
    EXPECT_EQ(result.Problem, vcl::TWriteProblem::NotWritable) << result.Detail;
    const std::string told = saveOver(name, FullLogCsv());
    EXPECT_NE(told.find("In diesen Ordner kann das Programm nicht schreiben"), std::string::npos)
        << told;
    EXPECT_NE(told.find("Die vorhandene Datei ist unverändert."), std::string::npos) << told;
    EXPECT_EQ(ReadAll(path(name)), OldFile);
}

// Sets a file's modification time `seconds` into the past.
void Age(const QString& path, int seconds) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                 QFileDevice::FileModificationTime));
}

bool NamedAsATemporaryOf(const QString& file, const QString& target) {
    static const QRegularExpression sixLetters(QStringLiteral("^\\.[A-Za-z]{6}$"));
    return file.startsWith(target) && sixLetters.match(file.mid(target.size())).hasMatch();
}

// Six random letters that happen to look like a word a person would write: such a leftover is
// kept, in case it is one.
bool ShapedLikeAWord(const QString& file) {
    static const QRegularExpression word(QStringLiteral("\\.([a-z]{6}|[A-Z][a-z]{5}|[A-Z]{6})$"));
    return word.match(file).hasMatch();
}

TEST(SaveKilledAtTheRename, LeavesItsTemporaryWhichALaterSaveRemoves) {
    const QString target = QStringLiteral("messprotokoll.csv");
    if (const char* inner = std::getenv(InnerFolderVariable)) {
        QtFileWriter writer;
        writer.Write(QDir(QString::fromLocal8Bit(inner)).filePath(target).toStdString(),
                     FullLogCsv());
        ADD_FAILURE() << "the save was not killed at its rename";
        return;
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    WriteFile(folder.filePath(target), OldFile);
    QProcess inner;
    inner.setProcessEnvironment(InnerEnvironment(folder.path()));
    inner.start(QStringLiteral("strace"),
                {QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                 QStringLiteral("-e"),
                 QStringLiteral("inject=rename,renameat,renameat2:signal=KILL"),
                 QCoreApplication::applicationFilePath(),
                 QString::fromStdString("--gtest_filter=" + ThisTestsFilter())});
    ASSERT_TRUE(inner.waitForFinished(60000)) << inner.errorString().toStdString();
    EXPECT_NE(inner.exitCode(), 0) << inner.readAll().toStdString();

    EXPECT_EQ(ReadAll(folder.filePath(target)), OldFile);
    const QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();
    const QString leftover = files[0] == target ? files[1] : files[0];
    EXPECT_TRUE(NamedAsATemporaryOf(leftover, target)) << leftover.toStdString();
    EXPECT_EQ(ReadAll(folder.filePath(leftover)), FullLogCsv()) << "the new file was complete";

    QtFileWriter writer;
    ASSERT_TRUE(writer.Write(folder.filePath(target).toStdString(), FullLogCsv()).Ok());
    EXPECT_TRUE(QFile::exists(folder.filePath(leftover))) << "a fresh one may be another save's";
    Age(folder.filePath(leftover), 120);
    ASSERT_TRUE(writer.Write(folder.filePath(target).toStdString(), FullLogCsv()).Ok());
    EXPECT_EQ(QFile::exists(folder.filePath(leftover)), ShapedLikeAWord(leftover))
        << leftover.toStdString();
    EXPECT_EQ(ReadAll(folder.filePath(target)), FullLogCsv());
}

// Which files beside a target the next save removes: only what a killed save of the same target
// left, never a user's own file.
struct LeftoverCase {
    const char* name;
    const char* fileName;
    enum Content { SameKind, OtherKind, Empty } content;
    int ageSeconds;
    bool symlink;
    bool removed;
};

void PrintTo(const LeftoverCase& c, std::ostream* os) {
    *os << c.name;
}

class Leftovers : public testing::TestWithParam<LeftoverCase> {};

TEST_P(Leftovers, AreRemovedOnlyWhenSurelyOurs) {
    const LeftoverCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string csv = FullLogCsv();
    const QString file = folder.filePath(QString::fromLatin1(c.fileName));
    QByteArray content;
    if (c.content == LeftoverCase::SameKind)
        content = QByteArray::fromStdString(csv.substr(0, 100));
    else if (c.content == LeftoverCase::OtherKind)
        content = QByteArray::fromStdString(NoisyPng(4));
    if (c.symlink) {
        WriteFile(folder.filePath(QStringLiteral("elsewhere")), content);
        ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("elsewhere")), file));
    } else {
        WriteFile(file, content);
    }
    Age(file, c.ageSeconds);

    QtFileWriter writer;
    ASSERT_TRUE(
        writer.Write(folder.filePath(QStringLiteral("messprotokoll.csv")).toStdString(), csv).Ok());
    EXPECT_EQ(QFileInfo::exists(file) || QFileInfo(file).isSymLink(), !c.removed);
    EXPECT_EQ(ReadAll(folder.filePath(QStringLiteral("messprotokoll.csv"))), csv);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Leftovers,
    testing::Values(LeftoverCase{"Finished", "messprotokoll.csv.dhOdjj", LeftoverCase::SameKind,
                                 120, false, true},
                    LeftoverCase{"KilledBeforeItsWrite", "messprotokoll.csv.QwErTy",
                                 LeftoverCase::Empty, 120, false, true},
                    LeftoverCase{"Young", "messprotokoll.csv.dhOdjj", LeftoverCase::SameKind, 5,
                                 false, false},
                    LeftoverCase{"OfAnotherKind", "messprotokoll.csv.dhOdjj",
                                 LeftoverCase::OtherKind, 120, false, false},
                    LeftoverCase{"AUsersBackup", "messprotokoll.csv.backup", LeftoverCase::SameKind,
                                 120, false, false},
                    LeftoverCase{"AUsersCapitalisedBackup", "messprotokoll.csv.Backup",
                                 LeftoverCase::SameKind, 120, false, false},
                    LeftoverCase{"AUsersShoutedBackup", "messprotokoll.csv.BACKUP",
                                 LeftoverCase::SameKind, 120, false, false},
                    LeftoverCase{"MixedCaseAsQtNamesThem", "messprotokoll.csv.GEWhFD",
                                 LeftoverCase::SameKind, 120, false, true},
                    LeftoverCase{"AUsersCopy", "messprotokoll.csv.Kopie1", LeftoverCase::SameKind,
                                 120, false, false},
                    LeftoverCase{"OfAnotherTarget", "andere.csv.dhOdjj", LeftoverCase::SameKind,
                                 120, false, false},
                    LeftoverCase{"ALongerName", "messprotokoll.csv.dhOdjjX", LeftoverCase::SameKind,
                                 120, false, false},
                    LeftoverCase{"ASymbolicLink", "messprotokoll.csv.dhOdjj",
                                 LeftoverCase::SameKind, 120, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The log's store: every row written before a kill is in it, and it always reads back whole.
model::MeasurementLog FirstPositions(int count) {
    model::MeasurementLog log;
    for (int position = 1; position <= count; ++position)
        log.Record(position);
    return log;
}

std::string StoreOf(int rows) {
    return model::StoreText(FirstPositions(rows), {".", true, true, false});
}

constexpr const char* StoreName = "messprotokoll-sicherung.csv";

// The last whole line of the writer's output that is a row's number; the test framework's own
// lines come before them.
int LastReportedRow(const QByteArray& output) {
    int last = 0;
    const QList<QByteArray> lines = output.split('\n');
    // The last piece is not ended yet.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        bool number = false;
        const int row = lines[i].trimmed().toInt(&number);
        if (number)
            last = row;
    }
    return last;
}

TEST(StoreKilledAtSeededPoints, HoldsEveryRowWrittenBeforeTheKillAndReadsBackWhole) {
    if (const char* inner = std::getenv(InnerFolderVariable)) {
        // The program's way: each row recorded is stored before the next input.
        QtLogStore store(
            QDir(QString::fromLocal8Bit(inner)).filePath(QString::fromLatin1(StoreName)));
        model::MeasurementLog log;
        for (int position = 1; position <= model::PositionCount; ++position) {
            log.Record(position);
            if (!store.Save(model::StoreText(log, {".", true, true, false})).Ok())
                return;
            std::printf("%d\n", position);
            std::fflush(stdout);
        }
        return;
    }
    std::mt19937 random(20261216);
    for (int round = 0; round < 12; ++round) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        // Killed after the k-th row was reported stored, a random few microseconds later, so the
        // kill falls anywhere in the next row's write, rename included.
        const int after = std::uniform_int_distribution<int>(1, model::PositionCount - 2)(random);
        const int delayUs = std::uniform_int_distribution<int>(0, 1500)(random);
        QProcess inner;
        inner.setProcessEnvironment(InnerEnvironment(folder.path()));
        inner.start(QCoreApplication::applicationFilePath(),
                    {QString::fromStdString("--gtest_filter=" + ThisTestsFilter())});
        ASSERT_TRUE(inner.waitForStarted());
        int reported = 0;
        QByteArray pending;
        while (reported < after && inner.waitForReadyRead(10000)) {
            pending += inner.readAllStandardOutput();
            reported = LastReportedRow(pending);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        ::kill(static_cast<pid_t>(inner.processId()), SIGKILL);
        ASSERT_TRUE(inner.waitForFinished(10000));
        pending += inner.readAllStandardOutput();
        reported = LastReportedRow(pending);
        ASSERT_GE(reported, after) << "round " << round;

        QtLogStore store(folder.filePath(QString::fromLatin1(StoreName)));
        const std::optional<vcl::TStoredLog> stored = store.Load();
        ASSERT_TRUE(stored) << "round " << round;
        const model::LogImport read = model::ReadStoreText(stored->Text);
        ASSERT_TRUE(read.Ok()) << "round " << round << ": " << read.Problem;
        const int rows = static_cast<int>(read.Rows.size());
        // Every row reported is there; the row being written when the kill came may be too.
        EXPECT_GE(rows, reported) << "round " << round << ", killed after " << after;
        EXPECT_LE(rows, reported + 1) << "round " << round;
    }
}

TEST_F(RealFileSystem, TheStoreOnAFullDiskKeepsTheLastOneAndSaysSo) {
    if (!insideSmallTmpfs())
        return;
    QtLogStore store(path(QString::fromLatin1(StoreName)));
    ASSERT_TRUE(store.Save(StoreOf(3)).Ok());
    QFile filler(path(QStringLiteral("filler")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(1024, 'x');
    while (filler.write(block) == block.size()) {
    }
    EXPECT_EQ(store.Save(StoreOf(57)).Problem, vcl::TWriteProblem::DiskFull);
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.Load()->Text, StoreOf(3));
}

TEST_F(RealFileSystem, TheStoreOnAReadOnlyMountKeepsTheLastOneAndSaysSo) {
    if (!insideSmallTmpfs())
        return;
    QtLogStore store(path(QString::fromLatin1(StoreName)));
    ASSERT_TRUE(store.Save(StoreOf(3)).Ok());
    ASSERT_EQ(QProcess::execute(QStringLiteral("mount"),
                                {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder}),
              0);
    EXPECT_EQ(store.Save(StoreOf(4)).Problem, vcl::TWriteProblem::NotWritable);
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.Load()->Text, StoreOf(3));
}

TEST(Store, IsMadeInAMissingFolderClearedAndSetAsideKeepingEarlierOnes) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString file = home.filePath(QStringLiteral("neu/rotationskurve/") + StoreName);
    QtLogStore store(file);
    EXPECT_FALSE(store.Load());
    ASSERT_TRUE(store.Save(StoreOf(2)).Ok());
    const std::optional<vcl::TStoredLog> stored = store.Load();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Text, StoreOf(2));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}, \\d\\d:\\d\\d$"))
                    .match(QString::fromStdString(stored->WrittenAt))
                    .hasMatch())
        << stored->WrittenAt;

    EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions{})
        << "the store is the user's own";

    EXPECT_EQ(store.SetAside(),
              "als „" + (file + QStringLiteral(".beschaedigt")).toStdString() + "“");
    EXPECT_FALSE(store.Load());
    ASSERT_TRUE(store.Save("kaputt").Ok());
    EXPECT_EQ(store.SetAside(),
              "als „" + (file + QStringLiteral(".beschaedigt-2")).toStdString() + "“");
    EXPECT_EQ(ReadAll(file + QStringLiteral(".beschaedigt")), StoreOf(2)) << "the first is kept";

    ASSERT_TRUE(store.Save(StoreOf(2)).Ok());
    store.Clear();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(store.Load());
}

TEST(Store, ATemporaryStoreLeftByAKillGoesAtTheNextSave) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString file = home.filePath(QString::fromLatin1(StoreName));
    const QString old = file + QStringLiteral(".aBcxQy");
    const QString fresh = file + QStringLiteral(".ZrtkLm");
    const QString other = home.filePath(QStringLiteral("notizen.txt"));
    for (const QString& path : {old, fresh, other}) {
        QFile leftover(path);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write(StoreOf(1).c_str());
    }
    Age(old, 120);
    Age(other, 120);
    QtLogStore store(file);
    ASSERT_TRUE(store.Save(StoreOf(2)).Ok());
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(fresh)) << "perhaps another copy of the program writing now";
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files).size(), 3) << "no temporary file of ours";
}

// A folder where the store belongs (made by hand, or by another program): told in German, with
// no English system words, and moved aside so that the store works again.
TEST(Store, AFolderInItsPlaceIsToldInGermanAndMovedAside) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString file = home.filePath(QString::fromLatin1(StoreName));
    ASSERT_TRUE(QDir().mkpath(file));
    QtLogStore store(file);
    fakes::Dialogs dialogs;
    LogStoreKeeper keeper;
    keeper.Keep(store, dialogs, FirstPositions(2), {".", true, true, false});
    ASSERT_EQ(dialogs.told.size(), 1U);
    EXPECT_EQ(dialogs.told[0].second,
              "Die Sicherung des Messprotokolls konnte nicht geschrieben werden: An dieser Stelle "
              "liegt ein Ordner, keine Datei. Bis das wieder geht, sind die neuen Messwerte nur im "
              "laufenden Programm; „Speichern…“ sichert sie in eine Datei.");

    // Left where the single store of earlier versions was, it is offered as an orphan.
    const std::unique_ptr<QtLogStore> window = QtLogStore::ForWindow(home.path());
    LogStoreKeeper::Offer(*window, dialogs, [](const model::LogImport&) {
        ADD_FAILURE() << "nothing to restore";
        return false;
    });
    ASSERT_EQ(dialogs.told.size(), 2U);
    EXPECT_EQ(dialogs.told[1].second,
              "Die Sicherung des Messprotokolls lässt sich nicht lesen: An dieser Stelle liegt ein "
              "Ordner, keine Datei. Sie ist als „" +
                  (file + QStringLiteral(".beschaedigt")).toStdString() + "“ aufgehoben.");
    EXPECT_TRUE(QFileInfo(file + QStringLiteral(".beschaedigt")).isDir());
    EXPECT_TRUE(store.Save(StoreOf(2)).Ok());
}

// The names in a store folder, but the lock files.
QStringList EntryNames(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("messprotokoll-sicherung*.csv")}, QDir::Files,
                                  QDir::Name);
}

std::vector<std::string> OrphanTexts(vcl::TLogStore& store) {
    std::vector<std::string> texts;
    for (const std::unique_ptr<vcl::TLogStore>& orphan : store.Orphans())
        texts.push_back(orphan->Load().value_or(vcl::TStoredLog{"(weg)", {}}).Text);
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Windows of one process on one folder: each writes an entry of its own under a lock, and an
// entry is an orphan once its window is gone, the single store of earlier versions among them.
TEST(WindowStore, EachWindowKeepsItsOwnEntryAndAGoneOnesIsAnOrphanHeldByOneWindowAtATime) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.filePath(QStringLiteral("rotationskurve"));
    auto first = QtLogStore::ForWindow(folder);
    auto second = QtLogStore::ForWindow(folder);
    ASSERT_NE(first->Path(), second->Path());
    ASSERT_TRUE(first->Save(StoreOf(10)).Ok());
    ASSERT_TRUE(second->Save(StoreOf(6)).Ok());
    EXPECT_EQ(EntryNames(folder).size(), 2);
    EXPECT_TRUE(OrphanTexts(*second).empty()) << "the first window is still open";
    EXPECT_EQ(first->Load()->Text, StoreOf(10)) << "nothing written over";
    WriteFile(QDir(folder).filePath(QString::fromLatin1(StoreName)), StoreOf(3).c_str());

    first.reset();
    auto third = QtLogStore::ForWindow(folder);
    {
        const std::vector<std::unique_ptr<vcl::TLogStore>> held = third->Orphans();
        ASSERT_EQ(held.size(), 2U);
        EXPECT_TRUE(OrphanTexts(*second).empty()) << "held by the third window while it asks";
        held[0]->Clear();
    }
    ASSERT_EQ(OrphanTexts(*second).size(), 1U) << "let go, the other one waits for the next";
    second.reset();
    EXPECT_EQ(OrphanTexts(*third).size(), 2U);
    third->Clear();
    third.reset();
    EXPECT_EQ(EntryNames(folder).size(), 2);
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files), QStringList{})
        << "no lock outlives its window";
}

// Processes sharing a login: a window killed with SIGKILL leaves its entry and a stale lock;
// while it runs, another process never takes its entry. A killed window that stored nothing
// leaves only its lock, which the next start removes.
TEST(WindowStore, TwoProcessesAtOnceLoseNothingWhenBothAreKilled) {
    if (const char* inner = std::getenv(InnerFolderVariable)) {
        const int rows = std::atoi(std::getenv("ROTATIONSKURVE_TEST_ROWS"));
        auto store = QtLogStore::ForWindow(QString::fromLocal8Bit(inner));
        for (int row = 1; row <= rows; ++row)
            if (!store->Save(StoreOf(row)).Ok())
                return;
        std::printf("stored\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::seconds(30));
        return;
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::vector<std::unique_ptr<QProcess>> windows;
    for (const int rows : {10, 6, 0}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = InnerEnvironment(folder.path());
        environment.insert(QStringLiteral("ROTATIONSKURVE_TEST_ROWS"), QString::number(rows));
        process->setProcessEnvironment(environment);
        process->start(QCoreApplication::applicationFilePath(),
                       {QString::fromStdString("--gtest_filter=" + ThisTestsFilter())});
        ASSERT_TRUE(process->waitForStarted());
        QByteArray output;
        while (!output.contains("stored\n") && process->waitForReadyRead(10000))
            output += process->readAllStandardOutput();
        ASSERT_TRUE(output.contains("stored\n")) << output.toStdString();
        windows.push_back(std::move(process));
    }
    auto starting = QtLogStore::ForWindow(folder.path());
    EXPECT_TRUE(OrphanTexts(*starting).empty()) << "both windows still run";
    for (const std::unique_ptr<QProcess>& window : windows) {
        ::kill(static_cast<pid_t>(window->processId()), SIGKILL);
        ASSERT_TRUE(window->waitForFinished(10000));
    }
    std::vector<std::string> both{StoreOf(10), StoreOf(6)};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.lock")}, QDir::Files).size(), 4);
    EXPECT_EQ(OrphanTexts(*starting), both);
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.lock")}, QDir::Files),
              QStringList{QFileInfo(starting->Path()).completeBaseName() + QStringLiteral(".lock")})
        << "only the running window's lock is left";
}

// A window started on a full disk can make no lock and writes nothing; once there is room again,
// its next write takes the lock first. A second window then never offers the live entry, and a
// window's lock is marked as written at each write.
TEST_F(RealFileSystem, AWindowOnAFullDiskWritesItsEntryOnlyUnderItsLock) {
    if (!insideSmallTmpfs())
        return;
    const QString filler = path(QStringLiteral("filler"));
    {
        QFile file(filler);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'x');
        while (file.write(block) == block.size()) {
        }
    }
    auto first = QtLogStore::ForWindow(folder);
    const auto locks = [this] {
        return QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files);
    };
    EXPECT_TRUE(locks().isEmpty()) << "no lock fits on a full disk";
    EXPECT_EQ(first->Save(StoreOf(1)).Problem, vcl::TWriteProblem::DiskFull);
    EXPECT_TRUE(EntryNames(folder).isEmpty());

    ASSERT_TRUE(QFile::remove(filler));
    ASSERT_TRUE(first->Save(StoreOf(3)).Ok());
    ASSERT_EQ(EntryNames(folder).size(), 1);
    EXPECT_EQ(locks(),
              QStringList{QFileInfo(first->Path()).completeBaseName() + QStringLiteral(".lock")})
        << "the entry is written under its lock";
    auto second = QtLogStore::ForWindow(folder);
    EXPECT_TRUE(OrphanTexts(*second).empty()) << "the first window still runs";

    // Its lock, made old by hand, is new again after the next write.
    const QString lock = QDir(folder).filePath(QFileInfo(first->Path()).completeBaseName() +
                                               QStringLiteral(".lock"));
    const time_t written = ::time(nullptr) - time_t{48} * 3600;
    const std::array<timespec, 2> twoDaysAgo{timespec{written, 0}, timespec{written, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(lock).constData(), twoDaysAgo.data(), 0), 0);
    ASSERT_TRUE(first->Save(StoreOf(4)).Ok());
    EXPECT_LT(QFileInfo(lock).lastModified().secsTo(QDateTime::currentDateTime()), 60);
}

// A window's write killed before its rename leaves the entry's temporary file. The next start
// removes it where the entry's window is gone, and never one that a running window may still be
// writing: a live window's, or any written in the last minute.
TEST(WindowStore, LeftoversOfKilledWritesGoAtTheNextStartButNotALiveWindows) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString folder = home.path();
    const QString gone = QDir(folder).filePath(QStringLiteral("messprotokoll-sicherung-weg.csv"));
    WriteFile(gone, StoreOf(2).c_str());
    auto live = QtLogStore::ForWindow(folder);
    ASSERT_TRUE(live->Save(StoreOf(1)).Ok());
    const QByteArray part = QByteArray::fromStdString(StoreOf(3)).left(40);
    struct Leftover {
        QString path;
        int secondsOld;
        bool removed;
    };
    const std::vector<Leftover> leftovers{
        {gone + QStringLiteral(".qWeRtz"), 120, true},
        {gone + QStringLiteral(".aSdfGh"), 10, false},
        {live->Path() + QStringLiteral(".yXcvBn"), 120, false},
    };
    for (const Leftover& leftover : leftovers) {
        WriteFile(leftover.path, part);
        Age(leftover.path, leftover.secondsOld);
    }
    auto starting = QtLogStore::ForWindow(folder);
    EXPECT_EQ(OrphanTexts(*starting), std::vector<std::string>{StoreOf(2)});
    for (const Leftover& leftover : leftovers)
        EXPECT_EQ(QFileInfo::exists(leftover.path), !leftover.removed)
            << leftover.path.toStdString();
    EXPECT_EQ(live->Load()->Text, StoreOf(1));
}

// A lock that another PC wrote (a network home folder) is never looked at by its process: it
// counts until its window has not written for twelve hours. Cloned PCs with one host name are
// told apart by their machine id. A lock of this PC counts while its process runs.
struct ForeignLockCase {
    const char* name;
    bool otherHost;
    bool otherMachine;
    int hoursOld;
    bool offered;
};

void PrintTo(const ForeignLockCase& c, std::ostream* os) {
    *os << c.name;
}

class ForeignLock : public testing::TestWithParam<ForeignLockCase> {};

TEST_P(ForeignLock, CountsUntilItsLastWriteIsTwelveHoursOld) {
    const ForeignLockCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A process id that surely ran no window: one that has just ended.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForFinished());
    const qint64 deadPid = ended.processId() > 0 ? ended.processId() : 999999;
    const QString entry = folder.filePath(QStringLiteral("messprotokoll-sicherung-pc12.csv"));
    const QString lock = folder.filePath(QStringLiteral("messprotokoll-sicherung-pc12.lock"));
    WriteFile(entry, StoreOf(3).c_str());
    const QByteArray host =
        c.otherHost ? QByteArray("pc-raum-12") : QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = c.otherMachine ? QByteArray("0123456789abcdef0123456789abcdef")
                                              : QSysInfo::machineUniqueId();
    WriteFile(lock, QByteArray::number(deadPid) + "\nrotationskurve\n" + host + "\n" + machine +
                        "\n" + QSysInfo::bootUniqueId() + "\n");
    const time_t written = ::time(nullptr) - static_cast<time_t>(c.hoursOld) * 3600;
    const std::array<timespec, 2> times{timespec{written, 0}, timespec{written, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(lock).constData(), times.data(), 0), 0);

    auto window = QtLogStore::ForWindow(folder.path());
    const std::vector<std::string> offered = OrphanTexts(*window);
    EXPECT_EQ(offered,
              c.offered ? std::vector<std::string>{StoreOf(3)} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignLock,
    testing::Values(ForeignLockCase{"AnotherPcTwoDaysAgo", true, true, 48, true},
                    ForeignLockCase{"AnotherPcAnHourAgo", true, true, 1, false},
                    ForeignLockCase{"AnotherPcElevenHoursAgo", true, true, 11, false},
                    ForeignLockCase{"AClonePcTwoDaysAgo", false, true, 48, true},
                    ForeignLockCase{"AClonePcAnHourAgo", false, true, 1, false},
                    ForeignLockCase{"ThisPcDeadProcessJustNow", false, false, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// What is no regular file, or far too large, where "Öffnen…" or the store reads: refused at
// once. Each case runs in a process of its own that the outer run ends after ten seconds, so a
// read that blocks or never ends fails rather than hangs.
struct NotALogFileCase {
    const char* name;
    enum Kind { Fifo, LinkToDevZero, Folder, TooLarge } kind;
    vcl::TFileProblem problem;
};

void PrintTo(const NotALogFileCase& c, std::ostream* os) {
    *os << c.name;
}

class NotALogFile : public testing::TestWithParam<NotALogFileCase> {};

TEST_P(NotALogFile, IsRefusedAtOnceByOpeningAndByTheStore) {
    if (const char* inner = std::getenv(InnerFolderVariable)) {
        const QString path =
            QDir(QString::fromLocal8Bit(inner)).filePath(QString::fromLatin1(StoreName));
        const std::string name = QFile::encodeName(path).toStdString();
        switch (GetParam().kind) {
        case NotALogFileCase::Fifo:
            ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
            break;
        case NotALogFileCase::LinkToDevZero:
            ASSERT_EQ(::symlink("/dev/zero", name.c_str()), 0);
            break;
        case NotALogFileCase::Folder:
            ASSERT_TRUE(QDir().mkpath(path));
            break;
        case NotALogFileCase::TooLarge:
            WriteFile(path, QByteArray(static_cast<qsizetype>(vcl::LargestReadFile) + 1, 'x'));
            break;
        }
        const RegularFileContent read = ReadRegularFile(name);
        EXPECT_EQ(read.Problem, GetParam().problem);
        EXPECT_TRUE(read.Bytes.empty());

        QtLogStore store(path);
        const std::optional<vcl::TStoredLog> stored = store.Load();
        ASSERT_TRUE(stored) << "told and set aside, not passed over";
        EXPECT_EQ(stored->Problem, GetParam().problem);
        if (GetParam().kind == NotALogFileCase::Folder) {
            EXPECT_EQ(store.Save(StoreOf(2)).Problem, vcl::TFileProblem::IsFolder);
        }
        EXPECT_EQ(store.SetAside(), "als „" + name + ".beschaedigt“");
        ASSERT_TRUE(store.Save(StoreOf(2)).Ok());
        EXPECT_EQ(store.Load()->Text, StoreOf(2));
        return;
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess inner;
    inner.setProcessEnvironment(InnerEnvironment(folder.path()));
    inner.setProcessChannelMode(QProcess::MergedChannels);
    inner.start(QCoreApplication::applicationFilePath(),
                {QString::fromStdString("--gtest_filter=" + ThisTestsFilter())});
    if (!inner.waitForFinished(10000)) {
        inner.kill();
        inner.waitForFinished();
        FAIL() << "the read did not end within ten seconds";
    }
    const std::string output = inner.readAll().toStdString();
    EXPECT_EQ(inner.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotALogFile,
    testing::Values(
        NotALogFileCase{"Fifo", NotALogFileCase::Fifo, vcl::TFileProblem::NotRegularFile},
        NotALogFileCase{"LinkToDevZero", NotALogFileCase::LinkToDevZero,
                        vcl::TFileProblem::NotRegularFile},
        NotALogFileCase{"Folder", NotALogFileCase::Folder, vcl::TFileProblem::IsFolder},
        NotALogFileCase{"OneByteTooLarge", NotALogFileCase::TooLarge, vcl::TFileProblem::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
