// The browser's store of the log: the page's local storage, under a key of this file's own
// (every page opened from file:// may share one storage) and of this tab's, with the time it was
// written. Each page load takes a new tab key, so a duplicated or reloaded tab never writes over
// another's entry; a heartbeat beside each entry tells live tabs from gone ones.
#pragma once

#include "ui/form/services/LogStore.h"

#include <cstdint>
#include <string>

namespace web {

class WebLogStore : public vcl::TLogStore {
public:
    // This tab's entry: "rotationskurve:", the page's path, "#" and a new random id.
    WebLogStore();
    ~WebLogStore() override;
    WebLogStore(const WebLogStore&) = delete;
    WebLogStore& operator=(const WebLogStore&) = delete;

    std::optional<vcl::TStoredLog> Load() override;
    vcl::TWriteResult Save(const std::string& text) override;
    void Clear() override;
    void KeepWrittenTime(std::int64_t writtenMs) override;
    // Kept under the key with ".beschaedigt" (and a number for a second one).
    std::string SetAside() override;
    // The page's other entries whose heartbeat is stale or gone, "rotationskurve:" and the path
    // alone of earlier versions among them.
    std::vector<std::unique_ptr<vcl::TLogStore>> Orphans() override;

private:
    // Another tab's entry under `key`, held by this tab.
    WebLogStore(std::string base, std::string key);

    std::string base_;
    std::string key_;
    // Whether this tab renews the entry's heartbeat.
    bool held_ = false;
    bool cleared_ = false;
    // The time each write carries; 0: the write's own.
    std::int64_t keptWrittenMs_ = 0;
};

} // namespace web
