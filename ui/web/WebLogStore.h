// The browser's store of the log: the page's local storage, under a key of this file's own
// (every page opened from file:// may share one storage), with the time it was written.
#pragma once

#include "ui/form/services/LogStore.h"

#include <string>

namespace web {

class WebLogStore : public vcl::TLogStore {
public:
    // The key: "rotationskurve:" and the page's path.
    WebLogStore();

    std::optional<vcl::TStoredLog> Load() override;
    vcl::TWriteResult Save(const std::string& text) override;
    void Clear() override;
    // Kept under the key with ".beschaedigt" (and a number for a second one).
    std::string SetAside() override;

private:
    std::string key_;
    bool cleared_ = false;
};

} // namespace web
