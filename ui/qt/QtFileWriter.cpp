#include "ui/qt/QtFileWriter.h"

#include "ui/qt/SaveFileLeftovers.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace {

bool TooLittleSpace(const QString& folder, qint64 needed) {
    const QStorageInfo volume(folder);
    return volume.isValid() && volume.isReady() && volume.bytesAvailable() < needed;
}

vcl::TWriteResult Problem(const QSaveFile& file, bool opened, qint64 needed) {
    vcl::TWriteResult result;
    result.Detail = file.errorString().toStdString();
    const QString folder = QFileInfo(file.fileName()).absolutePath();
    if (!opened) {
        // No temporary file next to the target: a missing or read-only folder, unless the folder
        // is there and writable but has no room even for an empty file.
        const QFileInfo folderInfo(folder);
        const bool full =
            folderInfo.isDir() && folderInfo.isWritable() && TooLittleSpace(folder, needed);
        result.Problem = full ? vcl::TWriteProblem::DiskFull : vcl::TWriteProblem::NotWritable;
        return result;
    }
    // Qt reports "no space left" as a resource error; the space left tells it too where the
    // system reported it otherwise.
    const bool full = file.error() == QFileDevice::ResourceError || TooLittleSpace(folder, needed);
    result.Problem = full ? vcl::TWriteProblem::DiskFull : vcl::TWriteProblem::Other;
    return result;
}

// Whether the file at `path` now holds exactly `bytes`: the last word on whether the save worked.
bool Holds(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != static_cast<qint64>(bytes.size()))
        return false;
    const QByteArray written = file.readAll();
    return written.size() == file.size() &&
           std::equal(written.cbegin(), written.cend(), bytes.cbegin());
}

} // namespace

bool QtFileWriter::Exists(const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
}

vcl::TWriteResult QtFileWriter::Write(const std::string& path, const std::string& bytes) {
    const QString target = QString::fromStdString(path);
    RemoveSaveFileLeftovers(target, QByteArrayView(bytes.data(), std::ssize(bytes)));
    QSaveFile file(target);
    const auto size = static_cast<qint64>(bytes.size());
    // Unbuffered, so that a write the system refuses fails here. Buffered, a full disk shows
    // only when commit() flushes, and Qt 6.4 then still renames the empty temporary file over
    // the old one and reports success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Problem(file, false, size);
    if (file.write(bytes.data(), size) != size) {
        vcl::TWriteResult result = Problem(file, true, size);
        file.cancelWriting();
        return result;
    }
    // The bytes reach the disk before the rename, so a power cut cannot leave the target empty;
    // a file system that fails only here says so here.
    if (::fsync(file.handle()) != 0) {
        const int error = errno;
        file.cancelWriting();
        return {error == ENOSPC || error == EDQUOT ? vcl::TWriteProblem::DiskFull
                                                   : vcl::TWriteProblem::Other,
                qt_error_string(error).toStdString()};
    }
    if (!file.commit())
        return Problem(file, true, size);
    if (!Holds(target, bytes))
        return {vcl::TWriteProblem::WrittenWrong, {}};
    return {};
}
