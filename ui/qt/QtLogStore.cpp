#include "ui/qt/QtLogStore.h"

#include "model/log_store_text.h"
#include "ui/form/services/StoreNaming.h"
#include "ui/qt/RegularFileReader.h"
#include "ui/qt/SaveFileLeftovers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

const QString EntryStem = QStringLiteral("messprotokoll-sicherung");
const QString EntrySuffix = QStringLiteral(".csv");
const QString LockSuffix = QStringLiteral(".lock");
// The file writer's temporary files: the target's name, "." and six letters.
constexpr qsizetype WriterLetters = 6;

// The lock beside an entry: its name with ".lock" for ".csv", which no save's temporary file and
// no set-aside entry can be.
QString LockPath(const QString& entry) {
    return entry.left(entry.size() - EntrySuffix.size()) + LockSuffix;
}

// "messprotokoll-sicherung.csv" of earlier versions, or a window's
// "messprotokoll-sicherung-<letters and digits>.csv".
bool IsEntryName(const QString& name, const QString& suffix) {
    if (!name.startsWith(EntryStem) || !name.endsWith(suffix))
        return false;
    const QStringView middle =
        QStringView(name).mid(EntryStem.size(), name.size() - EntryStem.size() - suffix.size());
    if (middle.isEmpty())
        return true;
    if (middle.size() < 2 || middle.front() != u'-')
        return false;
    return std::all_of(middle.begin() + 1, middle.end(),
                       [](QChar c) { return c.isDigit() || (c >= u'a' && c <= u'z'); });
}

// Whether the lock file at `path` was written on another PC: another host name, or the same one
// with another machine id, as cloned school PCs have. Its process can't be looked at from here.
bool WrittenElsewhere(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // QLockFile's lines: process id, program, host name, machine id, boot id.
    const QList<QByteArray> lines = file.read(4096).split('\n');
    if (lines.size() < 3)
        return false;
    if (QString::fromUtf8(lines[2]) != QSysInfo::machineHostName())
        return true;
    return lines.size() > 3 && !lines[3].isEmpty() && lines[3] != QSysInfo::machineUniqueId();
}

std::unique_ptr<QLockFile> TakeLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    // A lock of this PC counts for as long as its process runs, however long that is; Qt looks
    // at the process itself.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    // One from another PC (a network home folder) whose window has not written for longer than a
    // school day: that PC crashed or was switched off, and its log is an orphan.
    const QDateTime written = QFileInfo(path).lastModified();
    if (lock->error() == QLockFile::LockFailedError && WrittenElsewhere(path) &&
        written.isValid() &&
        written.msecsTo(QDateTime::currentDateTime()) > QtLogStore::ForeignLockStaleMs &&
        lock->removeStaleLockFile() && lock->tryLock(0))
        return lock;
    return nullptr;
}

// Why a lock could not be made in `folder` where no other window holds it: most often a full disk.
vcl::TFileProblem LockProblem(const QString& folder) {
    const QStorageInfo storage(folder);
    return storage.isValid() && storage.bytesAvailable() == 0 ? vcl::TFileProblem::DiskFull
                                                              : vcl::TFileProblem::NotWritable;
}

} // namespace

QString QtLogStore::DefaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

std::unique_ptr<QtLogStore> QtLogStore::ForWindow(const QString& folder) {
    QDir().mkpath(folder);
    // Absolute, as the names that Orphans compares with this window's own.
    auto store = std::unique_ptr<QtLogStore>(new QtLogStore(QString()));
    store->folder_ = QDir(folder).absolutePath();
    // A folder that takes no lock now (a full disk) gets one at the first write that can.
    store->takeFreshEntry();
    return store;
}

bool QtLogStore::takeFreshEntry() {
    const QDir dir(folder_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString id = QString::number(QRandomGenerator::global()->generate64(), 36);
        path_ = dir.filePath(EntryStem + u'-' + id + EntrySuffix);
        // Locked first, so no other window takes the entry for an orphan once it is written.
        if (hold() && !QFileInfo::exists(path_))
            return true;
        if (lock_ == nullptr && lastLockProblem_ != vcl::TFileProblem::None)
            break; // the folder takes no lock at all: another name won't either
        lock_.reset();
    }
    lock_.reset();
    return false;
}

bool QtLogStore::hold() {
    lock_ = TakeLock(LockPath(path_));
    lastLockProblem_ = vcl::TFileProblem::None;
    if (lock_ == nullptr && !folder_.isEmpty()) {
        // Held by another window, or not made at all.
        if (!QFileInfo::exists(LockPath(path_)))
            lastLockProblem_ = LockProblem(folder_);
    }
    return lock_ != nullptr;
}

bool QtLogStore::holdBeforeWrite() {
    if (folder_.isEmpty())
        return true; // a single entry, written as told
    if (lock_ != nullptr) {
        qint64 pid = 0;
        QString host;
        QString program;
        if (lock_->getLockInfo(&pid, &host, &program) &&
            pid == QCoreApplication::applicationPid() && host == QSysInfo::machineHostName()) {
            // A live window's lock is never old, whatever PC looks at it.
            ::utimensat(AT_FDCWD, QFile::encodeName(LockPath(path_)).constData(), nullptr, 0);
            return true;
        }
        // Another PC took it for stale after hours without a write, and may be offering the
        // entry now: the rows go on in a fresh entry. Qt would remove the lock file on unlock,
        // and it is the other window's now, so this one is let go without unlocking.
        if (QFileInfo::exists(LockPath(path_)))
            static_cast<void>(lock_.release());
        lock_.reset();
        return takeFreshEntry();
    }
    // The entry's own name first; if another window holds it now, a fresh one.
    return hold() || (lastLockProblem_ == vcl::TFileProblem::None && takeFreshEntry());
}

std::vector<std::unique_ptr<vcl::TLogStore>> QtLogStore::Orphans() {
    std::vector<std::unique_ptr<vcl::TLogStore>> orphans;
    if (folder_.isEmpty())
        return orphans;
    const QDir dir(folder_);
    // Whatever stands under an entry's name, a folder or a pipe too, is offered, so that it is
    // told and set aside rather than passed over.
    const QFileInfoList found = dir.entryInfoList(
        {EntryStem + u'*'}, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    // Entries whose write was killed before its rename left a temporary file beside them.
    QStringList interrupted;
    QStringList held;
    for (const QFileInfo& info : found) {
        const QString name = info.fileName();
        const QString path = dir.filePath(name);
        const QString written = path.left(path.size() - WriterLetters - 1);
        if (name.size() > WriterLetters + 1 &&
            IsEntryName(name.left(name.size() - WriterLetters - 1), EntrySuffix) &&
            written != path_ && !interrupted.contains(written))
            interrupted << written;
        if (IsEntryName(name, EntrySuffix) && path != path_) {
            auto entry = std::make_unique<QtLogStore>(path);
            if (entry->hold()) {
                orphans.push_back(std::move(entry));
                held << path;
            }
        } else if (IsEntryName(name, LockSuffix) && path != LockPath(path_) &&
                   !QFileInfo::exists(path.left(path.size() - LockSuffix.size()) + EntrySuffix)) {
            // Taken and let go again: a killed window's lock goes, a running one's stays.
            TakeLock(path);
        }
    }
    // Removed only where the entry's window is gone: the orphans held now, or an entry whose
    // lock is free. The leftovers' own rule keeps any file written in the last minute.
    for (const QString& entry : interrupted) {
        if (held.contains(entry) || TakeLock(LockPath(entry)) != nullptr)
            RemoveSaveFileLeftovers(entry, QByteArrayView(model::StoreFirstLine.data(),
                                                          std::ssize(model::StoreFirstLine)));
    }
    return orphans;
}

std::optional<vcl::TStoredLog> QtLogStore::Load() {
    RegularFileContent content = ReadRegularFile(QFile::encodeName(path_).toStdString());
    if (content.Problem == vcl::TFileProblem::NotFound)
        return std::nullopt;
    // A store that cannot be read is told and set aside, not passed over in silence.
    vcl::TStoredLog stored;
    stored.Text = std::move(content.Bytes);
    stored.Problem = content.Problem;
    stored.Detail = std::move(content.Detail);
    if (content.Problem == vcl::TFileProblem::None) {
        stored.WrittenAt = vcl::StoreWrittenAt(content.ModifiedMs / 1000);
        stored.WrittenMs = content.ModifiedMs;
    }
    return stored;
}

vcl::TWriteResult QtLogStore::Save(const std::string& text) {
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        return {vcl::TWriteProblem::NotWritable, {}};
    // No entry is written without its lock, or another window could offer it and drop it.
    if (!holdBeforeWrite())
        return {lastLockProblem_ == vcl::TFileProblem::None ? vcl::TFileProblem::NotWritable
                                                            : lastLockProblem_,
                {}};
    cleared_ = false;
    const std::string name = QFile::encodeName(path_).toStdString();
    vcl::TWriteResult result = writer_.Write(name, text);
    if (result.Ok() && keptWrittenMs_ > 0) {
        const std::array<timespec, 2> times{
            timespec{static_cast<time_t>(keptWrittenMs_ / 1000),
                     static_cast<long>(keptWrittenMs_ % 1000) * 1000000},
            timespec{static_cast<time_t>(keptWrittenMs_ / 1000),
                     static_cast<long>(keptWrittenMs_ % 1000) * 1000000}};
        ::utimensat(AT_FDCWD, name.c_str(), times.data(), 0);
    }
    return result;
}

void QtLogStore::KeepWrittenTime(std::int64_t writtenMs) {
    keptWrittenMs_ = writtenMs;
}

void QtLogStore::Clear() {
    // What is written after this is a new log, dated by its own writes.
    keptWrittenMs_ = 0;
    if (cleared_)
        return;
    // A store that cannot be removed is still offered next time, which loses nothing.
    QFile::remove(path_);
    cleared_ = !QFileInfo::exists(path_);
}

std::string QtLogStore::SetAside() {
    const std::string name = QFile::encodeName(path_).toStdString();
    std::string target = vcl::SetAsideName(name, 1);
    for (int n = 2; QFileInfo::exists(QFile::decodeName(target.c_str())); ++n)
        target = vcl::SetAsideName(name, n);
    // A folder or a pipe where the store belongs is moved aside as a file is.
    if (::rename(name.c_str(), target.c_str()) != 0)
        target = name;
    return "als „" + QDir::toNativeSeparators(QFile::decodeName(target.c_str())).toStdString() +
           "“";
}
