/*
 * Opens the path once and judges the file by its descriptor, so the file that is checked is the
 * one that is read. System errors go through Failed, which pairs a kind of problem with the
 * system's own text; the other refusals set only the kind. Every refusal leaves Bytes empty.
 */
#include "ui/qt/RegularFileReader.h"

#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFileContent Failed(int error) {
    RegularFileContent content;
    content.Problem = vcl::FileProblemOfErrno(error, false);
    content.Detail = qt_error_string(error).toStdString();
    return content;
}

} // namespace

RegularFileContent ReadRegularFile(const std::string& path, std::size_t limit) {
    // Non-blocking, so that opening a FIFO returns at once rather than wait for a writer.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return Failed(errno);
    RegularFileContent content;
    struct stat status {};
    if (::fstat(file, &status) != 0) {
        content = Failed(errno);
    } else if (S_ISDIR(status.st_mode)) {
        content.Problem = vcl::TFileProblem::IsFolder;
    } else if (!S_ISREG(status.st_mode)) {
        content.Problem = vcl::TFileProblem::NotRegularFile;
    } else {
        // Set before reading, so a file refused as too large still reports its time: 12 s and
        // 345678901 ns give 12345.
        content.ModifiedMs = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000 +
                             status.st_mtim.tv_nsec / 1000000;
        // The size is not trusted: a file may grow while it is read.
        content.Bytes.resize(limit + 1);
        std::size_t done = 0;
        // With a limit of 10 the buffer holds 11 bytes: a 10-byte file stops at the end with done
        // at 10 and passes, a longer one fills the buffer and is refused.
        while (done < content.Bytes.size()) {
            const ssize_t read =
                ::read(file, content.Bytes.data() + done, content.Bytes.size() - done);
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0) {
                // Saved first, because close may overwrite errno.
                const int error = errno;
                ::close(file);
                return Failed(error);
            }
            if (read == 0)
                break;
            done += static_cast<std::size_t>(read);
        }
        content.Bytes.resize(done);
        if (done > limit) {
            content.Bytes.clear();
            content.Problem = vcl::TFileProblem::TooLarge;
        }
    }
    ::close(file);
    return content;
}
