/*
 * Keeps a backup of log rows that are not yet exported, and offers it for restoring. Keep writes
 * the log as text to the store, or clears the store when no unexported row is left. Offer reads
 * that text back, sets a damaged backup aside and otherwise lets the user restore or drop the
 * rows.
 */
#include "ui/form/LogStoreKeeper.h"

#include "model/log_store_text.h"

#include <string>

namespace {

// The values are the positions in question.Answers below, so both must keep the same order.
enum RestoreAnswer { Restore, Drop };

std::string reason(const vcl::TWriteResult& result) {
    switch (result.Problem) {
    case vcl::TWriteProblem::DiskFull:
        return "Der Datenträger ist voll";
    case vcl::TWriteProblem::NotWritable:
        return "In den Ordner der Sicherung kann das Programm nicht schreiben";
    case vcl::TWriteProblem::WrittenWrong:
        return "Sie stimmt beim Nachlesen nicht mit dem Geschriebenen überein";
    // These cases have no sentence of their own and fall through to the system's detail text, or
    // to a general wording where that is empty.
    case vcl::TWriteProblem::Other:
    case vcl::TWriteProblem::Cancelled:
    case vcl::TWriteProblem::None:
        break;
    }
    return result.Detail.empty() ? std::string("unbekannter Fehler") : result.Detail;
}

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
    // One message covers a whole run of failures. If two saves fail, one succeeds and the next
    // fails, the user is told at the first and the fourth, because a success resets the flag.
    problemTold_ = true;
    dialogs.Tell(
        "Sicherung nicht möglich",
        "Die Sicherung des Messprotokolls konnte nicht geschrieben werden: " + reason(result) +
            ". Bis das wieder geht, sind die neuen Messwerte nur im laufenden Programm; "
            "„Speichern…“ sichert sie in eine Datei.");
}

void LogStoreKeeper::Offer(vcl::TLogStore& store, vcl::TDialogs& dialogs,
                           const std::function<void(const std::vector<model::LogRow>&)>& restore) {
    const std::optional<vcl::TStoredLog> stored = store.Load();
    if (!stored)
        return;
    model::LogImport read = model::ReadStoreText(stored->Text);
    if (!read.Ok()) {
        // The damaged text is moved out of the way before the message, which needs the place it
        // went to.
        const std::string where = store.SetAside();
        dialogs.Tell("Sicherung beschädigt",
                     "Die Sicherung des Messprotokolls ist beschädigt und wird nicht geladen (" +
                         read.Problem + "). Sie ist " + where + " aufgehoben.");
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
    // The answer may come after this function has returned, so the callback owns the rows and a
    // copy of `restore`. The store is held by reference and must still exist then.
    dialogs.Ask(question, [&store, rows = std::move(read.Rows), restore](int answer) {
        if (answer == Drop)
            store.Clear();
        else
            restore(rows);
    });
}
