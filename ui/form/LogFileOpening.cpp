/*
 * Asks for a CSV file and hands its rows to the caller once it has been read and accepted. The
 * dialog's answer is checked in stages: a file was chosen, its bytes could be read, and the text
 * parsed as a log. A failure in the last two ends in a message and leaves `opened` uncalled.
 */
#include "ui/form/LogFileOpening.h"

#include "model/log_import.h"

#include <string>
#include <utility>

namespace {

constexpr const char* Title = "Messprotokoll öffnen";

} // namespace

void OpenLogFile(vcl::TDialogs& dialogs,
                 std::function<void(const std::vector<model::LogRow>&)> opened) {
    // The dialogs outlive every question they ask, so the answer may use them.
    dialogs.AskOpenFile(
        {Title, "CSV-Dateien", "csv"},
        [&dialogs, opened = std::move(opened)](const std::optional<vcl::TOpenedFile>& file) {
            // Without a file there is nothing to report, so this ends without a message.
            if (!file)
                return;
            const std::string name = "„" + file->Name + "“";
            if (!file->Problem.empty()) {
                dialogs.Tell(Title, name + " konnte nicht gelesen werden (" + file->Problem +
                                        "). Das Messprotokoll bleibt, wie es ist.");
                return;
            }
            const model::LogImport read = model::ReadLogCsv(file->Bytes);
            if (!read.Ok()) {
                dialogs.Tell(Title, name +
                                        " ist kein Messprotokoll dieses Programms "
                                        "oder ist beschädigt. " +
                                        read.Problem + " Das Messprotokoll bleibt, wie es ist.");
                return;
            }
            opened(read.Rows);
        });
}
