// Saving in the browser. Where the browser has a save picker (the File System Access API), the
// user chooses the file and the browser confirms the write; elsewhere each file is a download
// under the given name, into the browser's download folder, which the browser may still refuse
// without telling the page, so it counts as unconfirmed. Neither ever replaces a file unasked.
#pragma once

#include "ui/form/exports/ExportServices.h"

#include <emscripten/val.h>

#include <functional>
#include <map>
#include <string>

namespace web {

class WebDownloadWriter : public vcl::TFileWriter {
public:
    [[nodiscard]] bool Exists(const std::string& /*path*/) override { return false; }
    // A download, unconfirmed.
    vcl::TWriteResult Write(const std::string& path, const std::string& bytes) override;
    // Through the save picker where there is one, answering when the write is done.
    void WriteThen(const std::string& path, const std::string& bytes,
                   const std::function<void(const vcl::TWriteResult&)>& done) override;

    // The event the page raises when a picker's write has ended ("rotationskurve-saved").
    static constexpr const char* FinishedEvent = "rotationskurve-saved";
    void HandleFinished(const emscripten::val& event);

private:
    std::map<int, std::function<void(const vcl::TWriteResult&)>> pending_;
    int nextId_ = 1;
};

} // namespace web
