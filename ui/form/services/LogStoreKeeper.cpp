#include "ui/form/services/LogStoreKeeper.h"

#include "model/log_store_text.h"
#include "ui/form/services/ShownText.h"

#include <string>

namespace {

enum RestoreAnswer { Restore, Drop };

} // namespace

void LogStoreKeeper::Keep(vcl::TLogStore& store, vcl::TDialogs& dialogs,
                          const model::MeasurementLog& log, const model::ExportOptions& options) {
    if (!log.HasUnexportedRows()) {
        store.Clear();
        return;
    }
    const vcl::TWriteResult result = store.Save(model::StoreText(log, options));
    if (result.Ok()) {
        problemTold_ = false;
        return;
    }
    if (problemTold_)
        return;
    problemTold_ = true;
    dialogs.Tell("Sicherung nicht möglich",
                 "Die Sicherung des Messprotokolls konnte nicht geschrieben werden: " +
                     vcl::FileProblemSentence(result.Problem) +
                     " Bis das wieder geht, sind die neuen Messwerte nur im laufenden Programm; "
                     "„Speichern…“ sichert sie in eine Datei." +
                     vcl::SystemDetailLine(result.Problem, result.Detail));
}

void LogStoreKeeper::Offer(vcl::TLogStore& store, vcl::TDialogs& dialogs,
                           const std::function<void(const model::LogImport&)>& restore) {
    const std::optional<vcl::TStoredLog> stored = store.Load();
    if (!stored)
        return;
    if (stored->Problem != vcl::TFileProblem::None) {
        const std::string where = store.SetAside();
        dialogs.Tell("Sicherung nicht lesbar",
                     "Die Sicherung des Messprotokolls lässt sich nicht lesen: " +
                         vcl::FileProblemSentence(stored->Problem) + " Sie ist " + where +
                         " aufgehoben." + vcl::SystemDetailLine(stored->Problem, stored->Detail));
        return;
    }
    model::LogImport read = model::ReadStoreText(stored->Text);
    if (!read.Ok()) {
        const std::string where = store.SetAside();
        dialogs.Tell("Sicherung beschädigt",
                     "Die Sicherung des Messprotokolls ist beschädigt und wird nicht geladen (" +
                         vcl::ShownMessage(read.Problem) + "). Sie ist " + where + " aufgehoben.");
        return;
    }
    if (read.Rows.empty()) {
        store.Clear();
        return;
    }
    vcl::TQuestion question;
    question.Title = "Messprotokoll wiederherstellen?";
    const std::size_t rows = read.Rows.size();
    question.Text =
        "Messprotokoll vom " + stored->WrittenAt + " wiederherstellen? Es enthält " +
        (rows == 1 ? std::string("einen Messwert") : std::to_string(rows) + " Messwerte") + ".";
    question.Answers = {"Wiederherstellen", "Verwerfen"};
    // Escape or closing the question loses nothing: only "Verwerfen" drops the rows.
    question.DefaultAnswer = Restore;
    question.CancelAnswer = Restore;
    dialogs.Ask(question, [&store, read = std::move(read), restore](int answer) {
        if (answer == Drop)
            store.Clear();
        else
            restore(read);
    });
}
