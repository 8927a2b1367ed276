// Saves a document where the user chooses, losing nothing on the way: it asks before replacing
// a file, the writer replaces a file only once the new one is complete, and any problem is told
// in plain German.
#pragma once

#include "ui/form/exports/ExportServices.h"

#include <functional>
#include <string>

class DocumentExport {
public:
    DocumentExport(vcl::TDialogs& dialogs, vcl::TFileWriter& writer)
        : dialogs_(dialogs), writer_(writer) {}

    // Asks for a place, then writes `bytes` there and calls `done` with whether it was saved.
    // `keptNote` closes the message of a failed write, e.g. that the measurements are still
    // there.
    void Save(const vcl::TSaveRequest& request, std::string bytes, std::string keptNote,
              std::function<void(bool saved)> done);
    // The same, and `done` also learns whether the system confirmed that the file holds the
    // bytes (`inFile`): a browser's plain download is handed over unconfirmed.
    void SaveConfirmed(const vcl::TSaveRequest& request, std::string bytes, std::string keptNote,
                       std::function<void(bool saved, bool inFile)> done);

    // The message for a failed write of the file `name`, closed by `keptNote` and, for a problem
    // without a sentence of its own, the system's words on a line below.
    static std::string ProblemText(const std::string& name, const vcl::TWriteResult& result,
                                   bool replacedFileKept, const std::string& keptNote = {});

private:
    // Static, so that an answer coming after this object is gone still finds what it needs.
    static void write(vcl::TDialogs& dialogs, vcl::TFileWriter& writer, const std::string& path,
                      const std::string& bytes, const std::string& keptNote, bool existed,
                      const std::function<void(bool, bool)>& done);

    vcl::TDialogs& dialogs_;
    vcl::TFileWriter& writer_;
};
