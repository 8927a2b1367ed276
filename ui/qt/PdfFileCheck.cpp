#include "ui/qt/PdfFileCheck.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <QString>

#include <array>
#include <cerrno>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The end of a PDF: the cross-reference's offset and the end-of-file marker, with at most a line
// break after it.
constexpr std::size_t TailBytes = 64;
// A full disk leaves less than a block or two; a page of the worksheet needs far more.
constexpr qint64 NearlyFullBytes = qint64{64} * 1024;

bool ReadAt(int file, char* into, std::size_t count, off_t offset) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t read =
            ::pread(file, into + done, count - done, offset + static_cast<off_t>(done));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return false;
        done += static_cast<std::size_t>(read);
    }
    return true;
}

// Whether the file starts as a PDF and ends with its trailer's last lines.
bool Whole(int file, off_t size) {
    std::array<char, 5> start{};
    if (size < static_cast<off_t>(TailBytes) || !ReadAt(file, start.data(), start.size(), 0) ||
        std::string_view(start.data(), start.size()) != "%PDF-")
        return false;
    std::array<char, TailBytes> tail{};
    if (!ReadAt(file, tail.data(), tail.size(), size - static_cast<off_t>(TailBytes)))
        return false;
    std::string_view end(tail.data(), tail.size());
    while (!end.empty() && (end.back() == '\n' || end.back() == '\r'))
        end.remove_suffix(1);
    return end.ends_with("%%EOF") && end.find("startxref") != std::string_view::npos;
}

} // namespace

vcl::TWriteResult CheckWrittenPdf(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        const int error = errno;
        return {vcl::FileProblemOfErrno(error, true), qt_error_string(error).toStdString()};
    }
    struct stat status {};
    const bool whole =
        ::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && Whole(file, status.st_size);
    ::close(file);
    if (whole)
        return {};
    const QStorageInfo volume(QFileInfo(QString::fromStdString(path)).absolutePath());
    const bool full =
        volume.isValid() && volume.isReady() && volume.bytesAvailable() < NearlyFullBytes;
    return {full ? vcl::TWriteProblem::DiskFull : vcl::TWriteProblem::WrittenWrong, {}};
}
