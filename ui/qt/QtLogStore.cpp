#include "ui/qt/QtLogStore.h"

#include "ui/form/services/StoreNaming.h"
#include "ui/qt/RegularFileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

const QString EntryStem = QStringLiteral("messprotokoll-sicherung");
const QString EntrySuffix = QStringLiteral(".csv");
const QString LockSuffix = QStringLiteral(".lock");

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

std::unique_ptr<QLockFile> TakeLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    // A lock counts for as long as its process runs, however long that is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

} // namespace

QString QtLogStore::DefaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

std::unique_ptr<QtLogStore> QtLogStore::ForWindow(const QString& folder) {
    QDir().mkpath(folder);
    // Absolute, as the names that Orphans compares with this window's own.
    const QDir dir(QDir(folder).absolutePath());
    std::unique_ptr<QtLogStore> store;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString id = QString::number(QRandomGenerator::global()->generate64(), 36);
        store = std::make_unique<QtLogStore>(dir.filePath(EntryStem + u'-' + id + EntrySuffix));
        store->folder_ = dir.path();
        // Locked first, so no other window takes the entry for an orphan once it is written.
        if (store->hold() && !QFileInfo::exists(store->path_))
            return store;
    }
    // A folder that takes no lock takes no entry either: the first write tells why.
    store->lock_.reset();
    return store;
}

bool QtLogStore::hold() {
    lock_ = TakeLock(LockPath(path_));
    return lock_ != nullptr;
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
    for (const QFileInfo& info : found) {
        const QString name = info.fileName();
        const QString path = dir.filePath(name);
        if (IsEntryName(name, EntrySuffix) && path != path_) {
            auto entry = std::make_unique<QtLogStore>(path);
            if (entry->hold())
                orphans.push_back(std::move(entry));
        } else if (IsEntryName(name, LockSuffix) && path != LockPath(path_) &&
                   !QFileInfo::exists(path.left(path.size() - LockSuffix.size()) + EntrySuffix)) {
            // Taken and let go again: a killed window's lock goes, a running one's stays.
            TakeLock(path);
        }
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
        stored.WrittenAt = vcl::StoreWrittenAt(content.ModifiedAt);
        stored.WrittenSeconds = content.ModifiedAt;
    }
    return stored;
}

vcl::TWriteResult QtLogStore::Save(const std::string& text) {
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        return {vcl::TWriteProblem::NotWritable, {}};
    cleared_ = false;
    return writer_.Write(QFile::encodeName(path_).toStdString(), text);
}

void QtLogStore::Clear() {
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
