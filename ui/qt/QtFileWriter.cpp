#include "ui/qt/QtFileWriter.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace {

vcl::TWriteResult Problem(const QSaveFile& file, bool opened, qint64 needed) {
    vcl::TWriteResult result;
    result.Detail = file.errorString().toStdString();
    if (!opened) {
        // No temporary file next to the target: a missing or read-only folder.
        result.Problem = vcl::TWriteProblem::NotWritable;
        return result;
    }
    // Qt reports a full disk as a resource error; the space left tells it too where a buffered
    // write failed late.
    const QStorageInfo volume(QFileInfo(file.fileName()).absolutePath());
    const bool full = file.error() == QFileDevice::ResourceError ||
                      (volume.isValid() && volume.bytesAvailable() < needed);
    result.Problem = full ? vcl::TWriteProblem::DiskFull : vcl::TWriteProblem::Other;
    return result;
}

} // namespace

bool QtFileWriter::Exists(const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
}

vcl::TWriteResult QtFileWriter::Write(const std::string& path, const std::string& bytes) {
    QSaveFile file(QString::fromStdString(path));
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly))
        return Problem(file, false, size);
    if (file.write(bytes.data(), size) != size) {
        vcl::TWriteResult result = Problem(file, true, size);
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return Problem(file, true, size);
    return {};
}
