#include "ui/qt/QtFileWriter.h"

#include "ui/qt/RegularFileReader.h"
#include "ui/qt/SaveFileLeftovers.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>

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
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    std::string temporary;
    int file = -1;
    for (int attempt = 0; file < 0 && attempt < 100; ++attempt) {
        temporary = TemporaryName(path, random_);
        file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      access_ == Access::OwnerOnly ? 0600 : 0666);
        if (file < 0 && errno != EEXIST)
            return Problem(errno, true);
    }
    if (file < 0)
        return Problem(EEXIST, true);
    const auto fail = [&](int error, bool closed) {
        if (!closed)
            ::close(file);
        ::unlink(temporary.c_str());
        return Problem(error, false);
    };
    if (replacing && ::fchmod(file, old.st_mode & 07777) != 0)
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
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    std::string temporary;
    int file = -1;
    for (int attempt = 0; file < 0 && attempt < 100; ++attempt) {
        temporary = TemporaryName(path, random_);
        file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      access_ == Access::OwnerOnly ? 0600 : 0666);
        if (file < 0 && errno != EEXIST)
            return Problem(errno, true);
    }
    if (file < 0)
        return Problem(EEXIST, true);
    // The name is ours now; the producer opens it again itself.
    const bool modeKept = !replacing || ::fchmod(file, old.st_mode & 07777) == 0;
    const int modeError = errno;
    ::close(file);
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
