#include "ui/qt/QtFileWriter.h"

#include "ui/qt/RegularFileReader.h"
#include "ui/qt/SaveFileLeftovers.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <string>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int NameLetters = 6;

vcl::TWriteResult Problem(int error, bool inFolder) {
    return {vcl::FileProblemOfErrno(error, inFolder), qt_error_string(error).toStdString()};
}

// Six letters, mixed in case as no word written by hand is, so that the leftovers of a kill are
// known as ours (see SaveFileLeftovers.h).
std::string TemporaryName(const std::string& target, std::mt19937& random) {
    std::uniform_int_distribution<int> letter(0, 51);
    for (;;) {
        std::string letters;
        int upper = 0;
        for (int i = 0; i < NameLetters; ++i) {
            const int n = letter(random);
            upper += n < 26 ? 1 : 0;
            letters += static_cast<char>(n < 26 ? 'A' + n : 'a' + n - 26);
        }
        const bool capitalised = upper == 1 && letters.front() <= 'Z';
        if (upper != 0 && upper != NameLetters && !capitalised) {
            std::string name = target;
            name += '.';
            name += letters;
            return name;
        }
    }
}

bool WriteAll(int file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(file, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// A new file of our own beside `target`, under a name nobody else holds, opened for writing with
// the owner-only or the user's usual permissions; the target's own mode where it is replaced.
struct FileBeside {
    int File = -1;
    std::string Name;
    bool Replacing = false;
    mode_t TargetMode = 0;
};

std::variant<FileBeside, vcl::TWriteResult> CreateBeside(const std::string& target,
                                                         std::mt19937& random, bool ownerOnly) {
    FileBeside beside;
    struct stat old {};
    beside.Replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    beside.TargetMode = old.st_mode & 07777;
    for (int attempt = 0; beside.File < 0 && attempt < 100; ++attempt) {
        beside.Name = TemporaryName(target, random);
        beside.File = ::open(beside.Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                             ownerOnly ? 0600 : 0666);
        if (beside.File < 0 && errno != EEXIST)
            return Problem(errno, true);
    }
    if (beside.File < 0)
        return Problem(EEXIST, true);
    return beside;
}

} // namespace

QtFileWriter::QtFileWriter(Sync sync, Access access)
    : sync_(sync), access_(access), random_(std::random_device{}()) {}

bool QtFileWriter::Exists(const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
}

vcl::TWriteResult QtFileWriter::Write(const std::string& path, const std::string& bytes) {
    RemoveSaveFileLeftovers(QString::fromStdString(path),
                            QByteArrayView(bytes.data(), std::ssize(bytes)));
    // A file that is replaced keeps its permissions; a new one gets the user's usual ones.
    auto created = CreateBeside(path, random_, access_ == Access::OwnerOnly);
    if (auto* problem = std::get_if<vcl::TWriteResult>(&created))
        return *problem;
    const FileBeside beside = std::get<FileBeside>(created);
    const int file = beside.File;
    const std::string& temporary = beside.Name;
    const auto fail = [&](int error, bool closed) {
        if (!closed)
            ::close(file);
        ::unlink(temporary.c_str());
        return Problem(error, false);
    };
    if (beside.Replacing && ::fchmod(file, beside.TargetMode) != 0)
        return fail(errno, false);
    // Unbuffered: a write the system refuses (a full disk) fails here, before anything is
    // replaced.
    if (!WriteAll(file, bytes))
        return fail(errno, false);
    // A file system that fails only when the bytes reach the disk says so here.
    if (sync_ == Sync::ToDisk && ::fsync(file) != 0)
        return fail(errno, false);
    if (::close(file) != 0)
        return fail(errno, true);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Problem(error, true);
    }
    // The last word on whether the save worked.
    const RegularFileContent written = ReadRegularFile(path, bytes.size());
    if (written.Problem != vcl::TFileProblem::None || written.Bytes != bytes)
        return {vcl::TWriteProblem::WrittenWrong, {}};
    return {};
}

vcl::TWriteResult QtFileWriter::WriteThrough(
    const std::string& path, QByteArrayView signature,
    const std::function<vcl::TWriteResult(const std::string& temporary)>& produce) {
    RemoveSaveFileLeftovers(QString::fromStdString(path), signature);
    auto created = CreateBeside(path, random_, access_ == Access::OwnerOnly);
    if (auto* problem = std::get_if<vcl::TWriteResult>(&created))
        return *problem;
    const FileBeside beside = std::get<FileBeside>(created);
    const std::string& temporary = beside.Name;
    // The name is ours now; the producer opens it again itself.
    const bool modeKept = !beside.Replacing || ::fchmod(beside.File, beside.TargetMode) == 0;
    const int modeError = errno;
    ::close(beside.File);
    const auto fail = [&temporary](const vcl::TWriteResult& result) {
        ::unlink(temporary.c_str());
        return result;
    };
    if (!modeKept)
        return fail(Problem(modeError, false));
    const vcl::TWriteResult produced = produce(temporary);
    if (!produced.Ok())
        return fail(produced);
    if (sync_ == Sync::ToDisk) {
        const int written = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
        if (written < 0)
            return fail(Problem(errno, false));
        const bool synced = ::fsync(written) == 0;
        const int error = errno;
        ::close(written);
        if (!synced)
            return fail(Problem(error, false));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail(Problem(errno, true));
    return {};
}
