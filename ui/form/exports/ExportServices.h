// What the measurement log's exports need of the platform: questions and messages, a place to
// save to, a writer, the clipboard, a PNG encoder and a printer. The desktop uses modal dialogs and
// files; the browser uses dialogs in the page and downloads. Tests give fakes, for example a writer
// that fails on purpose.
#pragma once

#include "ui/form/drawing/PixelImage.h"
#include "ui/form/exports/Worksheet.h"
#include "ui/form/services/FileProblem.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

struct TQuestion {
    std::string Title;
    std::string Text;
    // Button texts, in the order they are shown.
    std::vector<std::string> Answers;
    // The answer Return gives, and the one Escape or closing the question gives.
    int DefaultAnswer = 0;
    int CancelAnswer = 0;
};

struct TSaveRequest {
    std::string Title;
    // A file name without a folder, with its extension.
    std::string SuggestedName;
    // For the dialog's filter, e.g. "CSV-Dateien" and "csv".
    std::string KindName;
    std::string Extension;
};

struct TOpenRequest {
    std::string Title;
    // For the dialog's filter, e.g. "CSV-Dateien" and "csv".
    std::string KindName;
    std::string Extension;
};

struct TOpenedFile {
    // The name to show the user, without a folder.
    std::string Name;
    std::string Bytes;
    // Why the file could not be read, and the system's own words for it; Bytes is empty then.
    TFileProblem Problem = TFileProblem::None;
    std::string Detail{};
};

class TDialogs {
public:
    TDialogs() = default;
    TDialogs(const TDialogs&) = delete;
    TDialogs& operator=(const TDialogs&) = delete;
    virtual ~TDialogs() = default;

    // Shows the question and calls `answered` with the index of the chosen answer, at once (a
    // modal dialog) or later (a dialog in a page, which cannot block).
    virtual void Ask(const TQuestion& question, std::function<void(int)> answered) = 0;
    // A message with a single button to close it.
    virtual void Tell(const std::string& title, const std::string& text) = 0;
    // Where to save: a path, or nothing when the user cancels. The desktop shows a file dialog
    // that does not ask about replacing a file itself (the caller asks); the browser returns the
    // suggested name for a download.
    virtual std::optional<std::string> AskSavePath(const TSaveRequest& request) = 0;
    // Lets the user choose a file and calls `chosen` with its bytes, or with nothing when the
    // user cancels: at once (a modal dialog) or later (a browser reads the file asynchronously).
    virtual void AskOpenFile(const TOpenRequest& request,
                             std::function<void(std::optional<TOpenedFile>)> chosen) = 0;
};

// A write's problems are a file's problems (see FileProblem.h).
using TWriteProblem = TFileProblem;

struct TWriteResult {
    TWriteProblem Problem = TWriteProblem::None;
    // The system's own words, for problems it does not sort.
    std::string Detail;
    // Whether the system confirmed that the file holds the bytes. A browser's plain download is
    // only handed over: the browser may still refuse it (its settings, a managed browser).
    bool Confirmed = true;

    [[nodiscard]] bool Ok() const { return Problem == TWriteProblem::None; }
};

class TFileWriter {
public:
    TFileWriter() = default;
    TFileWriter(const TFileWriter&) = delete;
    TFileWriter& operator=(const TFileWriter&) = delete;
    virtual ~TFileWriter() = default;

    // Whether saving to `path` would replace a file; a download never does.
    [[nodiscard]] virtual bool Exists(const std::string& path) = 0;
    // All or nothing: a failed write leaves a file already at `path` as it was (only a file
    // that reads back wrong after its rename, WrittenWrong, has replaced it).
    virtual TWriteResult Write(const std::string& path, const std::string& bytes) = 0;
    // Writes and calls `done` with the result: at once, or once the system has answered (a
    // browser's save picker).
    virtual void WriteThen(const std::string& path, const std::string& bytes,
                           const std::function<void(const TWriteResult&)>& done) {
        done(Write(path, bytes));
    }
};

class TClipboard {
public:
    TClipboard() = default;
    TClipboard(const TClipboard&) = delete;
    TClipboard& operator=(const TClipboard&) = delete;
    virtual ~TClipboard() = default;

    virtual void SetText(const std::string& utf8) = 0;
};

class TPngEncoder {
public:
    TPngEncoder() = default;
    TPngEncoder(const TPngEncoder&) = delete;
    TPngEncoder& operator=(const TPngEncoder&) = delete;
    virtual ~TPngEncoder() = default;

    // The image's pixels (premultiplied RGBA) as a PNG file's bytes, tagged with the resolution
    // at which a document places it.
    [[nodiscard]] virtual std::string EncodePng(const PixelImage& image, double dotsPerInch) = 0;
};

// Printed: handed to the printer or the browser's printing; Cancelled: the user closed the print
// dialog; Failed: nothing could be printed, for the reason in Detail.
enum class TPrintOutcome { Printed, Cancelled, Failed };

struct TPrintResult {
    TPrintOutcome Outcome = TPrintOutcome::Printed;
    std::string Detail;
    // Printing into a file (a PDF) that could not be written whole: the file's name and what
    // went wrong, told as a failed save is.
    std::string FileName{};
    TWriteResult Written{};
};

class TPrinter {
public:
    TPrinter() = default;
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;
    virtual ~TPrinter() = default;

    // Prints the worksheet on A4 portrait, after the user chose where (a printer or a PDF file).
    virtual TPrintResult Print(const Worksheet& sheet) = 0;
};

} // namespace vcl
