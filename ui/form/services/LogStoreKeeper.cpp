#include "ui/form/services/LogStoreKeeper.h"

#include "model/log_store_text.h"
#include "ui/form/services/ShownText.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace {

enum RestoreAnswer { Restore, Drop };

// The orphans of one start, read, newest first, and the next one to offer. Shared by the
// questions' answers, which may come long after Offer has returned; the entries stay held until
// the last answer is given.
struct OrphanQueue {
    struct Entry {
        std::unique_ptr<vcl::TLogStore> Store;
        vcl::TStoredLog Stored;
        model::LogImport Read{};
    };
    // The entries after the next one that will be offered: read well and holding rows.
    [[nodiscard]] std::size_t Waiting() const {
        return static_cast<std::size_t>(
            std::count_if(Entries.begin() + static_cast<std::ptrdiff_t>(Next), Entries.end(),
                          [](const Entry& entry) {
                              return entry.Stored.Problem == vcl::TFileProblem::None &&
                                     entry.Read.Ok() && !entry.Read.Rows.empty();
                          }));
    }
    std::vector<Entry> Entries;
    std::size_t Next = 0;
};

using Restorer = std::function<bool(const model::LogImport&)>;
using Preparer = std::function<void(const model::LogImport&)>;

// Tells a damaged entry and sets it aside; false where the entry is fit to offer.
bool SetAsideIfDamaged(vcl::TLogStore& entry, const vcl::TStoredLog& stored,
                       const model::LogImport& read, vcl::TDialogs& dialogs) {
    if (stored.Problem != vcl::TFileProblem::None) {
        const std::string where = entry.SetAside();
        dialogs.Tell("Sicherung nicht lesbar",
                     "Die Sicherung des Messprotokolls lässt sich nicht lesen: " +
                         vcl::FileProblemSentence(stored.Problem) + " Sie ist " + where +
                         " aufgehoben." + vcl::SystemDetailLine(stored.Problem, stored.Detail));
        return true;
    }
    if (!read.Ok()) {
        const std::string where = entry.SetAside();
        dialogs.Tell("Sicherung beschädigt",
                     "Die Sicherung des Messprotokolls ist beschädigt und wird nicht geladen (" +
                         vcl::ShownMessage(read.Problem) + "). Sie ist " + where + " aufgehoben.");
        return true;
    }
    return false;
}

vcl::TQuestion RestoreQuestion(const vcl::TStoredLog& stored, std::size_t rows,
                               std::size_t waiting) {
    vcl::TQuestion question;
    question.Title = "Messprotokoll wiederherstellen?";
    question.Text =
        "Messprotokoll vom " + stored.WrittenAt + " wiederherstellen? Es enthält " +
        (rows == 1 ? std::string("einen Messwert") : std::to_string(rows) + " Messwerte") + ".";
    // Those after it are offered next after "Verwerfen", or at the next start after a restore.
    if (waiting == 1)
        question.Text += " Es wartet noch ein weiteres Messprotokoll.";
    else if (waiting > 1)
        question.Text += " Es warten noch " + std::to_string(waiting) + " weitere Messprotokolle.";
    question.Answers = {"Wiederherstellen", "Verwerfen"};
    // Escape or closing the question loses nothing: only "Verwerfen" drops the rows.
    question.DefaultAnswer = Restore;
    question.CancelAnswer = Restore;
    return question;
}

void OfferNext(const std::shared_ptr<OrphanQueue>& queue, vcl::TLogStore& own,
               vcl::TDialogs& dialogs, const Restorer& restore, const Preparer& beforeAsking) {
    while (queue->Next < queue->Entries.size()) {
        OrphanQueue::Entry& entry = queue->Entries[queue->Next++];
        if (SetAsideIfDamaged(*entry.Store, entry.Stored, entry.Read, dialogs))
            continue;
        if (entry.Read.Rows.empty()) {
            entry.Store->Clear();
            continue;
        }
        const vcl::TQuestion question =
            RestoreQuestion(entry.Stored, entry.Read.Rows.size(), queue->Waiting());
        if (beforeAsking)
            beforeAsking(entry.Read);
        dialogs.Ask(question, [queue, &own, &dialogs, restore, beforeAsking, &entry](int answer) {
            if (answer == Drop) {
                entry.Store->Clear();
                OfferNext(queue, own, dialogs, restore, beforeAsking);
                return;
            }
            // Set before the rows are written, so their first write carries it.
            if (entry.Stored.WrittenMs > 0)
                own.KeepWrittenTime(entry.Stored.WrittenMs);
            if (restore(entry.Read))
                entry.Store->Clear();
            // The rest wait for the next start; they are let go here.
            queue->Entries.clear();
        });
        return;
    }
}

} // namespace

void LogStoreKeeper::Keep(vcl::TLogStore& store, vcl::TDialogs& dialogs,
                          const model::MeasurementLog& log, const model::ExportOptions& options) {
    if (!log.HasUnexportedRows()) {
        store.Clear();
        kept_ = true;
        return;
    }
    const vcl::TWriteResult result = store.Save(model::StoreText(log, options));
    kept_ = result.Ok();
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
                           const std::function<bool(const model::LogImport&)>& restore,
                           const std::function<void(const model::LogImport&)>& beforeAsking) {
    auto queue = std::make_shared<OrphanQueue>();
    for (std::unique_ptr<vcl::TLogStore>& orphan : store.Orphans()) {
        std::optional<vcl::TStoredLog> stored = orphan->Load();
        // Gone since it was listed: another window took it after all.
        if (!stored)
            continue;
        model::LogImport read;
        if (stored->Problem == vcl::TFileProblem::None)
            read = model::ReadStoreText(stored->Text);
        queue->Entries.push_back({std::move(orphan), std::move(*stored), std::move(read)});
    }
    std::stable_sort(queue->Entries.begin(), queue->Entries.end(),
                     [](const OrphanQueue::Entry& a, const OrphanQueue::Entry& b) {
                         return a.Stored.WrittenMs > b.Stored.WrittenMs;
                     });
    OfferNext(queue, store, dialogs, restore, beforeAsking);
}
