// Keeps the log in the store after every change and offers it back at the next start. A log
// that a file holds whole, or an empty one, leaves nothing behind, so the next class on a shared
// login is not offered the last one's log.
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

    // Asks whether to restore a stored log and gives what was read to `restore`; reports a damaged
    // store and sets it aside.
    static void Offer(vcl::TLogStore& store, vcl::TDialogs& dialogs,
                      const std::function<void(const model::LogImport&)>& restore);

private:
    bool problemTold_ = false;
};
