// Where the log is kept between runs, so that a crash, a kill or a closed tab loses no row: a
// file in the user's data folder on the desktop, the page's local storage in the browser. Each
// window or tab keeps an entry of its own, so two of them at once never write over each other;
// what a window left behind when it ended or was killed is one of the next start's orphans.
#pragma once

#include "ui/form/exports/ExportServices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

struct TStoredLog {
    std::string Text;
    // When it was written, for the user (see StoreNaming.h).
    std::string WrittenAt;
    // Why it could not be read; Text is empty then.
    TFileProblem Problem = TFileProblem::None;
    std::string Detail{};
    // The same time in milliseconds since 1970, which orders the orphans newest first; 0 where
    // it is not known.
    std::int64_t WrittenMs = 0;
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
    // From now on the entry carries this time (milliseconds since 1970) instead of each write's,
    // until it is cleared: a restored log keeps its first date, so a second crash doesn't put it
    // before entries that are newer.
    virtual void KeepWrittenTime(std::int64_t writtenMs) = 0;
    // Keeps a damaged store under another name, so a new one can be written. Says where, in
    // words that complete "Sie ist ... aufgehoben", e.g. "als „/home/…/x.beschaedigt“".
    virtual std::string SetAside() = 0;
    // The entries beside this one whose window or tab is gone, in no order. Each is held for this
    // window until it is dropped, so that no other window offers it at the same time; one still
    // open elsewhere is never among them.
    virtual std::vector<std::unique_ptr<TLogStore>> Orphans() = 0;
};

} // namespace vcl
