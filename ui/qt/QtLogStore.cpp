#include "ui/qt/QtLogStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

vcl::TWriteResult FromErrno(int error, bool creating) {
    vcl::TWriteResult result;
    result.Detail = qt_error_string(error).toStdString();
    if (error == ENOSPC || error == EDQUOT)
        result.Problem = vcl::TWriteProblem::DiskFull;
    else if (creating || error == EROFS || error == EACCES || error == EPERM)
        result.Problem = vcl::TWriteProblem::NotWritable;
    else
        result.Problem = vcl::TWriteProblem::Other;
    return result;
}

// The store is replaced as a saved file is: a complete temporary file renamed over the old one,
// so a kill at any moment leaves the old store or the new one, never a part. Unlike a save it is
// not synced to the disk first. It is written at every change, and the syncs made recording a
// row take 12 ms on a real disk, against under 1 ms without; a crash or a kill loses nothing
// either way, a power cut at most the last changes.
vcl::TWriteResult ReplaceWithoutSync(const std::string& path, const std::string& bytes) {
    std::string temporary = path + ".XXXXXX";
    const int file = ::mkstemp(temporary.data());
    if (file < 0)
        return FromErrno(errno, true);
    const auto fail = [&](int error) {
        ::close(file);
        ::unlink(temporary.c_str());
        return FromErrno(error, false);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(file, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(written);
    }
    if (::close(file) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return FromErrno(error, false);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return FromErrno(error, false);
    }
    return {};
}

// A kill between writing and renaming leaves a temporary store beside the store; the data folder
// is the program's own, so every such name there is ours. A minute's age spares one being
// written right now by another copy of the program.
void RemoveTemporaryStores(const QString& path) {
    const QFileInfo store(path);
    const QRegularExpression ours(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(store.fileName())));
    const QDateTime minuteAgo = QDateTime::currentDateTime().addSecs(-60);
    for (const QFileInfo& file : store.dir().entryInfoList(QDir::Files | QDir::Hidden))
        if (ours.match(file.fileName()).hasMatch() && file.lastModified() < minuteAgo)
            QFile::remove(file.filePath());
}

} // namespace

QString QtLogStore::DefaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("messprotokoll-sicherung.csv"));
}

std::optional<vcl::TStoredLog> QtLogStore::Load() {
    const QFileInfo info(path_);
    if (!info.exists())
        return std::nullopt;
    vcl::TStoredLog stored;
    stored.WrittenAt = QLocale(QLocale::German, QLocale::Germany)
                           .toString(info.lastModified(), QStringLiteral("dd.MM.yyyy, HH:mm"))
                           .toStdString();
    QFile file(path_);
    // Unreadable counts as damaged: it is told and set aside, not passed over in silence.
    if (file.open(QIODevice::ReadOnly))
        stored.Text = file.readAll().toStdString();
    return stored;
}

vcl::TWriteResult QtLogStore::Save(const std::string& text) {
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        return {vcl::TWriteProblem::NotWritable, {}};
    cleared_ = false;
    if (!leftoversRemoved_) {
        RemoveTemporaryStores(path_);
        leftoversRemoved_ = true;
    }
    return ReplaceWithoutSync(path_.toStdString(), text);
}

void QtLogStore::Clear() {
    if (cleared_)
        return;
    // A store that cannot be removed is still offered next time, which loses nothing.
    QFile::remove(path_);
    cleared_ = !QFileInfo::exists(path_);
}

std::string QtLogStore::SetAside() {
    QString target = path_ + QStringLiteral(".beschaedigt");
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path_ + QStringLiteral(".beschaedigt-%1").arg(n);
    if (!QFile::rename(path_, target))
        target = path_;
    return "als „" + QDir::toNativeSeparators(target).toStdString() + "“";
}
