// The desktop's store of the log: one file in the user's data folder, written by the writer that
// saves files (a complete temporary file renamed over the old one, though without the sync), so a
// kill at any moment leaves either the previous store or the new one, never a part.
#pragma once

#include "ui/form/services/LogStore.h"
#include "ui/qt/QtFileWriter.h"

#include <QString>

class QtLogStore : public vcl::TLogStore {
public:
    explicit QtLogStore(QString path) : path_(std::move(path)) {}

    // messprotokoll-sicherung.csv in the program's data folder.
    [[nodiscard]] static QString DefaultPath();
    [[nodiscard]] const QString& Path() const { return path_; }

    std::optional<vcl::TStoredLog> Load() override;
    vcl::TWriteResult Save(const std::string& text) override;
    void Clear() override;
    // Renamed to "….beschaedigt" (or "….beschaedigt-2" and on, keeping older ones).
    std::string SetAside() override;

private:
    QString path_;
    QtFileWriter writer_{QtFileWriter::Sync::None, QtFileWriter::Access::OwnerOnly};
    // Whether the file is known to be absent, so an empty log costs no system call.
    bool cleared_ = false;
};
