/*
 * Carries a save from the choice of a place to the final report. SaveConfirmed asks for the path,
 * puts a question in between when a file is already there, and hands over to write, which starts
 * the writer and turns its result into a call of done and, on failure, a message from ProblemText.
 * Save is the same path with the second flag dropped. Dialog and writer may answer later, so the
 * callbacks own their data and hold references only to the two services, which must outlive them.
 */
#include "ui/form/exports/DocumentExport.h"

#include "ui/form/services/ShownText.h"

#include <utility>

namespace {

// The file name without its folders, as the messages name it.
std::string FileName(const std::string& path) {
    // Both separators count, whatever the platform: "C:\a/b.csv" gives "b.csv".
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Index of "Ersetzen" in the question's Answers; the two must change together.
constexpr int Replace = 0;

} // namespace

void DocumentExport::Save(const vcl::TSaveRequest& request, std::string bytes, std::string keptNote,
                          std::function<void(bool)> done) {
    SaveConfirmed(request, std::move(bytes), std::move(keptNote),
                  [done = std::move(done)](bool saved, bool /*inFile*/) { done(saved); });
}

void DocumentExport::SaveConfirmed(const vcl::TSaveRequest& request, std::string bytes,
                                   std::string keptNote, std::function<void(bool, bool)> done) {
    const std::optional<std::string> path = dialogs_.AskSavePath(request);
    // A cancelled dialog and an empty path end alike: nothing is written and no message appears,
    // but done is still called.
    if (!path || path->empty()) {
        done(false, false);
        return;
    }
    if (!writer_.Exists(*path)) {
        // Passing false for existed keeps the sentence about an unchanged old file out of a
        // failure message.
        write(dialogs_, writer_, *path, bytes, keptNote, false, done);
        return;
    }
    vcl::TQuestion question;
    question.Title = "Datei ersetzen?";
    question.Text = "Die Datei " + vcl::QuotedField(FileName(*path)) +
                    " gibt es schon. Soll sie durch die neue ersetzt werden?";
    question.Answers = {"Ersetzen", "Abbrechen"};
    // Replacing a file is the step that cannot be undone: it is never the default.
    question.DefaultAnswer = 1;
    question.CancelAnswer = 1;
    // The answer may come after this call has returned: the handler keeps what it needs.
    dialogs_.Ask(question,
                 [&dialogs = dialogs_, &writer = writer_, target = *path, bytes = std::move(bytes),
                  keptNote = std::move(keptNote), done = std::move(done)](int answer) {
                     // Every index other than Replace counts as a refusal, so closing the question
                     // leaves the file alone.
                     if (answer != Replace) {
                         done(false, false);
                         return;
                     }
                     write(dialogs, writer, target, bytes, keptNote, true, done);
                 });
}

void DocumentExport::write(vcl::TDialogs& dialogs, vcl::TFileWriter& writer,
                           const std::string& path, const std::string& bytes,
                           const std::string& keptNote, bool existed,
                           const std::function<void(bool, bool)>& done) {
    // The result may arrive after write has returned, so path, note and done are captured by copy
    // although they came in as references.
    writer.WriteThen(path, bytes,
                     [&dialogs, path, keptNote, existed, done](const vcl::TWriteResult& result) {
                         if (result.Ok()) {
                             done(true, result.Confirmed);
                             return;
                         }
                         // A cancelled write was the user's own choice and gets no message; it
                         // still reports false below.
                         if (result.Problem != vcl::TWriteProblem::Cancelled) {
                             dialogs.Tell("Speichern fehlgeschlagen",
                                          ProblemText(FileName(path), result, existed, keptNote));
                         }
                         done(false, false);
                     });
}

std::string DocumentExport::ProblemText(const std::string& name, const vcl::TWriteResult& result,
                                        bool replacedFileKept, const std::string& keptNote) {
    std::string text = vcl::QuotedField(name) + " konnte nicht gespeichert werden: " +
                       vcl::FileProblemSentence(result.Problem);
    // The old file was replaced by one that reads back wrong: it must not be called unchanged.
    if (result.Problem == vcl::TWriteProblem::WrittenWrong)
        text += " Bitte noch einmal speichern, am besten an einem anderen Ort.";
    else if (result.Problem == vcl::TWriteProblem::DiskFull)
        text += " Bitte Platz schaffen oder einen anderen Ort wählen.";
    else
        text += " Bitte einen anderen Ort wählen.";
    // Two conditions must hold before the old file is called unchanged: there was one, and the
    // failure was not WrittenWrong, which comes after the replacement. A full disk while replacing
    // therefore yields the advice, this sentence, then the note.
    if (replacedFileKept && result.Problem != vcl::TWriteProblem::WrittenWrong)
        text += " Die vorhandene Datei ist unverändert.";
    if (!keptNote.empty())
        text += " " + keptNote;
    return text + vcl::SystemDetailLine(result.Problem, result.Detail);
}
