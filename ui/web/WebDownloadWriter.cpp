#include "ui/web/WebDownloadWriter.h"

#include <emscripten/val.h>

#include <cstdint>

namespace web {

using emscripten::val;

namespace {

std::string mediaType(const std::string& name) {
    const auto endsWith = [&name](const std::string& suffix) {
        return name.size() >= suffix.size() &&
               name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    if (endsWith(".csv"))
        return "text/csv;charset=utf-8";
    if (endsWith(".png"))
        return "image/png";
    return "application/octet-stream";
}

// Long enough for the browser to have taken the download's bytes.
constexpr int KeepUrlMs = 60000;

} // namespace

vcl::TWriteResult WebDownloadWriter::Write(const std::string& path, const std::string& bytes) {
    // A copy: the Blob must not see the module's memory, which may move.
    const val view = val(emscripten::typed_memory_view(
        bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data())));
    const val copy = val::global("Uint8Array").new_(view);
    val parts = val::array();
    parts.call<void>("push", copy);
    val options = val::object();
    options.set("type", mediaType(path));
    const val blob = val::global("Blob").new_(parts, options);
    const val url = val::global("URL");
    const val address = url.call<val>("createObjectURL", blob);

    const val document = val::global("document");
    val link = document.call<val>("createElement", std::string("a"));
    link.set("href", address);
    link.set("download", path);
    link.set("hidden", true);
    document["body"].call<void>("append", link);
    link.call<void>("click");
    link.call<void>("remove");
    val::global("setTimeout")(url["revokeObjectURL"].call<val>("bind", url, address), KeepUrlMs);
    return {};
}

} // namespace web
