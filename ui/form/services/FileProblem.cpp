/*
 * Sorts system error numbers into a few kinds of problem and words each kind for the user. The two
 * steps are separate, so problems that never come from an error number, such as StorageRefused or
 * WrittenWrong, get their sentence the same way. SystemDetailLine adds the system's own message
 * only where the sentence is too general to help.
 */
#include "ui/form/services/FileProblem.h"

#include "ui/form/services/ShownText.h"

#include <cerrno>

namespace vcl {

TFileProblem FileProblemOfErrno(int error, bool inFolder) {
    switch (error) {
    case 0:
        return TFileProblem::None;
    case ENOSPC:
    // A used-up quota counts as a full disk, even if the disk itself has room.
    case EDQUOT:
        return TFileProblem::DiskFull;
    case EISDIR:
        return TFileProblem::IsFolder;
    case EROFS:
        return TFileProblem::NotWritable;
    case ENOENT:
    case ENOTDIR:
        // When a file is being created, its own absence is no error, so ENOENT must mean the
        // folder: NotWritable. When opening one, the same number means NotFound.
        return inFolder ? TFileProblem::NotWritable : TFileProblem::NotFound;
    case EACCES:
    case EPERM:
        return inFolder ? TFileProblem::NotWritable : TFileProblem::NoPermission;
    case ENXIO:
    case ENODEV:
        return TFileProblem::NotRegularFile;
    case EFBIG:
        return TFileProblem::TooLarge;
    default:
        return TFileProblem::Other;
    }
}

std::string FileProblemSentence(TFileProblem problem) {
    // Has no default label, so a compiler that checks enum switches can point out a new problem
    // without a sentence.
    switch (problem) {
    case TFileProblem::NotFound:
        return "Die Datei gibt es nicht (mehr).";
    case TFileProblem::IsFolder:
        return "An dieser Stelle liegt ein Ordner, keine Datei.";
    case TFileProblem::NotRegularFile:
        return "Das ist keine gewöhnliche Datei, sondern zum Beispiel ein Gerät oder eine "
               "Pipe.";
    case TFileProblem::TooLarge:
        // The 1 MiB repeats LargestReadFile by hand; change both together.
        return "Die Datei ist viel zu groß für ein Messprotokoll (mehr als 1 MiB).";
    case TFileProblem::NoPermission:
        return "Das Programm hat keine Berechtigung für diese Datei.";
    case TFileProblem::NotWritable:
        return "In diesen Ordner kann das Programm nicht schreiben, oder es gibt ihn nicht.";
    case TFileProblem::DiskFull:
        return "Der Datenträger ist voll.";
    case TFileProblem::StorageFull:
        return "Der Speicherplatz, den der Browser dieser Seite lässt, ist voll.";
    case TFileProblem::StorageRefused:
        return "Der Browser lässt diese Seite nichts speichern.";
    case TFileProblem::WrittenWrong:
        return "Die Datei wurde geschrieben, stimmt beim Nachlesen aber nicht mit dem "
               "Geschriebenen überein.";
    case TFileProblem::Other:
        return "Das System hat einen Fehler gemeldet.";
    case TFileProblem::None:
    case TFileProblem::Cancelled:
        break;
    }
    return {};
}

std::string SystemDetailLine(TFileProblem problem, const std::string& detail) {
    // A problem with its own sentence drops the detail, even if there is one.
    if (problem != TFileProblem::Other || detail.empty())
        return {};
    return "\n\nMeldung des Systems: " + QuotedField(detail);
}

} // namespace vcl
