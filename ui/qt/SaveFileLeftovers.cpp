#include "ui/qt/SaveFileLeftovers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// A save still running in another instance of the program is never this old.
constexpr qint64 LeftoverAgeSeconds = 60;
// Enough to tell a CSV from a PNG from anything else.
constexpr qsizetype SignatureBytes = 8;

// Six ASCII letters after the target's name and a dot, as the writer's random ones are, but not
// shaped like a word a person would write there ("backup", "Backup", "BACKUP"): the writer never
// picks such letters, and an older leftover of QSaveFile's that looks like that stays.
bool NamedAsTheWriterDoes(const QString& leftover, const QString& target) {
    const QString prefix = target + QLatin1Char('.');
    if (!leftover.startsWith(prefix) || leftover.size() != prefix.size() + 6)
        return false;
    const QStringView letters = QStringView(leftover).mid(prefix.size());
    int upper = 0;
    for (const QChar c : letters) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            ++upper;
        else if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return false;
    }
    const bool capitalised = upper == 1 && letters.front().isUpper();
    return upper != 0 && upper != letters.size() && !capitalised;
}

// Empty, or its first bytes are the document's: a save killed before or during its write leaves
// less than a whole file.
bool BeginsLike(const QString& path, QByteArrayView document) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(std::min(SignatureBytes, document.size()));
    return document.startsWith(start);
}

} // namespace

int RemoveSaveFileLeftovers(const QString& target, QByteArrayView document) {
    const QFileInfo targetInfo(target);
    const QDir folder = targetInfo.absoluteDir();
    const QString name = targetInfo.fileName();
    const QDateTime oldEnough = QDateTime::currentDateTimeUtc().addSecs(-LeftoverAgeSeconds);
    int removed = 0;
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& candidate : files) {
        const QFileInfo info(folder.filePath(candidate));
        if (!NamedAsTheWriterDoes(candidate, name) || info.isSymLink() || !info.isFile() ||
            info.lastModified().toUTC() > oldEnough ||
            !BeginsLike(info.absoluteFilePath(), document))
            continue;
        if (QFile::remove(info.absoluteFilePath()))
            ++removed;
    }
    return removed;
}
