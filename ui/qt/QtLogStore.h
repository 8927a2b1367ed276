// The desktop's store of the log: one file per window in the user's data folder, written by the
// writer that saves files (a complete temporary file renamed over the old one, though without the
// sync), so a kill at any moment leaves either the previous store or the new one, never a part.
// A window holds a lock file beside its entry for as long as it runs; an entry whose lock is
// free (its process ended or was killed) is an orphan for the next start.
#pragma once

#include "ui/form/services/LogStore.h"
#include "ui/qt/QtFileWriter.h"

#include <QLockFile>
#include <QString>

#include <memory>

class QtLogStore : public vcl::TLogStore {
public:
    // One entry at `path`, with no lock and no orphans.
    explicit QtLogStore(QString path) : path_(std::move(path)) {}
    // A new entry of this window's own in `folder`
    // ("messprotokoll-sicherung-<random>.csv"), locked until it is destroyed.
    [[nodiscard]] static std::unique_ptr<QtLogStore> ForWindow(const QString& folder);

    // The program's data folder.
    [[nodiscard]] static QString DefaultFolder();
    [[nodiscard]] const QString& Path() const { return path_; }

    std::optional<vcl::TStoredLog> Load() override;
    vcl::TWriteResult Save(const std::string& text) override;
    void Clear() override;
    // Dates the entry's file (its last-written time) at the given time after each write.
    void KeepWrittenTime(std::int64_t writtenMs) override;
    // Renamed to "….beschaedigt" (or "….beschaedigt-2" and on, keeping older ones).
    std::string SetAside() override;
    // The other entries in this window's folder whose lock this process could take, the single
    // "messprotokoll-sicherung.csv" of earlier versions among them. Lock files that killed
    // windows left with no entry, and the temporary files of their killed writes, are removed on
    // the way.
    std::vector<std::unique_ptr<vcl::TLogStore>> Orphans() override;

    // How long another PC's lock counts without a write: longer than a school day, so a window
    // left open over the lessons keeps its entry, and a crashed PC's log is offered the next day.
    static constexpr qint64 ForeignLockStaleMs = 12LL * 60 * 60 * 1000;

private:
    // Takes the entry's lock; false where a running process holds it or none can be made.
    bool hold();
    // A new entry name in the folder with its lock; false where none can be had.
    bool takeFreshEntry();
    // Makes sure the window holds its entry's lock, and marks it as just written.
    bool holdBeforeWrite();

    QString path_;
    // Where the other windows' entries are; empty for a single entry.
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QtFileWriter writer_{QtFileWriter::Sync::None, QtFileWriter::Access::OwnerOnly};
    // Whether the file is known to be absent, so an empty log costs no system call.
    bool cleared_ = false;
    // Why the last lock could not be made in the folder; None where another window holds it.
    vcl::TFileProblem lastLockProblem_ = vcl::TFileProblem::None;
    // The time each write dates the entry at; 0: the write's own.
    std::int64_t keptWrittenMs_ = 0;
};
