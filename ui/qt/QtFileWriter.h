// Files on the desktop, written atomically: the bytes go to a temporary file beside the target,
// which replaces the target only once it is complete, so a failed write never harms a file that
// was there.
#pragma once

#include "ui/form/ExportServices.h"

class QtFileWriter : public vcl::TFileWriter {
public:
    [[nodiscard]] bool Exists(const std::string& path) override;
    vcl::TWriteResult Write(const std::string& path, const std::string& bytes) override;
};
