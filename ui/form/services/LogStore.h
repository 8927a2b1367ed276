// Where the log is kept between runs, so that a crash, a kill or a closed tab loses no row: a
// file in the user's data folder on the desktop, the page's local storage in the browser.
#pragma once

#include "ui/form/exports/ExportServices.h"

#include <optional>
#include <string>

namespace vcl {

struct TStoredLog {
    std::string Text;
    // When it was written, for the user (see StoreNaming.h).
    std::string WrittenAt;
    // Why it could not be read; Text is empty then.
    TFileProblem Problem = TFileProblem::None;
    std::string Detail{};
};

class TLogStore {
public:
    TLogStore() = default;
    TLogStore(const TLogStore&) = delete;
    TLogStore& operator=(const TLogStore&) = delete;
    virtual ~TLogStore() = default;

    // What is stored, or nothing. A store that cannot be read at all comes back with its
    // problem, so that it is reported and set aside like a damaged one.
    virtual std::optional<TStoredLog> Load() = 0;
    // All or nothing: a failed write leaves the previous store whole.
    virtual TWriteResult Save(const std::string& text) = 0;
    virtual void Clear() = 0;
    // Keeps a damaged store under another name, so a new one can be written. Says where, in
    // words that complete "Sie ist ... aufgehoben", e.g. "als „/home/…/x.beschaedigt“".
    virtual std::string SetAside() = 0;
};

} // namespace vcl
