#include "ui/qt/QtLogStore.h"

#include "ui/form/services/StoreNaming.h"
#include "ui/qt/RegularFileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <string>

QString QtLogStore::DefaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("messprotokoll-sicherung.csv"));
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
    if (content.Problem == vcl::TFileProblem::None)
        stored.WrittenAt = vcl::StoreWrittenAt(content.ModifiedAt);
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
