// Keeps the log in this window's store entry after every change and offers back, at the next
// start, what windows now gone left behind. A log that a file holds whole, or an empty one, leaves
// nothing behind, so the next class on a shared login is not offered the last one's log.
#pragma once

#include "model/log_export.h"
#include "model/log_import.h"
#include "model/measurement_log.h"
#include "ui/form/exports/ExportServices.h"
#include "ui/form/services/LogStore.h"

#include <functional>
#include <vector>

class LogStoreKeeper {
public:
    // Writes the log as it is now, or empties the store; a failed write is told once until a
    // write works again.
    void Keep(vcl::TLogStore& store, vcl::TDialogs& dialogs, const model::MeasurementLog& log,
              const model::ExportOptions& options);
    // Whether the last Keep left the log safe in the store (or there was nothing to keep).
    [[nodiscard]] bool Kept() const { return kept_; }

    // Offers the orphans of `store`, newest first, one question each. "Verwerfen" drops the entry
    // it answered and goes on to the next; a restore gives what was read to `restore` and ends
    // the offer, the rest waiting for the next start. `restore` says whether the rows are in this
    // window's own entry now: only then is the orphan dropped, so a failed write loses nothing.
    // A damaged entry is told and set aside. `beforeAsking` learns each entry before its question
    // is shown, so a task's log can hide its velocities before anything is on screen beside it.
    static void Offer(vcl::TLogStore& store, vcl::TDialogs& dialogs,
                      const std::function<bool(const model::LogImport&)>& restore,
                      const std::function<void(const model::LogImport&)>& beforeAsking = {});

private:
    bool problemTold_ = false;
    bool kept_ = true;
};
