/*
 * Takes the user from the file dialog to a checked import. The answer ends in one of four ways:
 * silently when no file comes back, with a message when reading fails or the import refuses the
 * content, or by passing the import to `opened`. Nothing here changes the log itself.
 */
#include "ui/form/services/LogFileOpening.h"

#include "model/log_import.h"
#include "ui/form/services/ShownText.h"

#include <string>
#include <utility>

namespace {

constexpr const char* Title = "Messprotokoll öffnen";

} // namespace

// `opened` is moved into the answer, because the parameter is gone once this function returns.
void OpenLogFile(vcl::TDialogs& dialogs, std::function<void(const model::LogImport&)> opened) {
    // The dialogs outlive every question they ask, so the answer may use them.
    dialogs.AskOpenFile(
        {Title, "CSV-Dateien", "csv"},
        [&dialogs, opened = std::move(opened)](const std::optional<vcl::TOpenedFile>& file) {
            if (!file)
                return;
            const std::string name = vcl::QuotedField(file->Name);
            // Checked before the import, so the bytes of a failed read are never parsed.
            if (file->Problem != vcl::TFileProblem::None) {
                dialogs.Tell(Title, name + " konnte nicht gelesen werden: " +
                                        vcl::FileProblemSentence(file->Problem) +
                                        " Das Messprotokoll bleibt, wie es ist." +
                                        vcl::SystemDetailLine(file->Problem, file->Detail));
                return;
            }
            const model::LogImport read = model::ReadLogCsv(file->Bytes);
            if (!read.Ok()) {
                // The importer quotes the field it refuses as it is: cut and made harmless here.
                dialogs.Tell(Title, name +
                                        " ist kein Messprotokoll dieses Programms "
                                        "oder ist beschädigt. " +
                                        vcl::ShownMessage(read.Problem) +
                                        " Das Messprotokoll bleibt, wie es ist.");
                return;
            }
            // `read` ends with this answer, so `opened` must copy whatever it keeps.
            opened(read);
        });
}
