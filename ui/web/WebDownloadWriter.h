// Saving in the browser: each file is a download under the given name, into the browser's
// download folder. A download never replaces a file, so there is nothing to ask about.
#pragma once

#include "ui/form/ExportServices.h"

#include <string>

namespace web {

class WebDownloadWriter : public vcl::TFileWriter {
public:
    [[nodiscard]] bool Exists(const std::string& /*path*/) override { return false; }
    vcl::TWriteResult Write(const std::string& path, const std::string& bytes) override;
};

} // namespace web
