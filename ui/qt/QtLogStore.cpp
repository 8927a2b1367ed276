#include "ui/qt/QtLogStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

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
    return writer_.Write(path_.toStdString(), text);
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
