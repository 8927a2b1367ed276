// Files on the desktop, written atomically, saved files and the log's store alike: the bytes go
// to a temporary file beside the target, which replaces the target only once it is complete, so
// a failed write or a kill never harms a file that was there; the target is then read back.
#pragma once

#include "ui/form/exports/ExportServices.h"

#include <QByteArrayView>

#include <functional>
#include <random>
#include <string>

class QtFileWriter : public vcl::TFileWriter {
public:
    // ToDisk: the bytes reach the disk before the rename, so that even a power cut leaves the old
    // file or the new one. None: for the store, written at every change, where the sync made
    // recording a row take 12 ms on a real disk against under 1 ms without; a crash or a kill
    // loses nothing either way, a power cut at most the last changes.
    enum class Sync { ToDisk, None };
    // Usual: a new file gets the user's usual permissions, as any saved document. OwnerOnly: the
    // store, which no one else on the machine needs to read.
    enum class Access { Usual, OwnerOnly };

    explicit QtFileWriter(Sync sync = Sync::ToDisk, Access access = Access::Usual);

    [[nodiscard]] bool Exists(const std::string& path) override;
    vcl::TWriteResult Write(const std::string& path, const std::string& bytes) override;
    // The same for a file that another writer makes (Qt's PDF printing): `produce` writes it at
    // the temporary path it is given, beside `path`, and says whether it is whole; only then does
    // it replace `path`. A failure removes it and leaves `path` as it was. `signature`: how such
    // a file begins, so that a killed run's leftover is known.
    vcl::TWriteResult
    WriteThrough(const std::string& path, QByteArrayView signature,
                 const std::function<vcl::TWriteResult(const std::string& temporary)>& produce);

private:
    Sync sync_;
    Access access_;
    // The temporary files' random names.
    std::mt19937 random_;
};
