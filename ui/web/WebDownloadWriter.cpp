/*
 * Hands bytes to the browser as a file, by one of two ways. WriteThen tries the save picker first
 * and parks its callback under the write's id; when the picker's promises settle, the JavaScript
 * raises a document event with that id, and HandleFinished must be given the event to find the
 * callback and turn the outcome into a result. Without a picker, WriteThen falls back on Write,
 * which starts a download and answers at once with an unconfirmed result.
 */
#include "ui/web/WebDownloadWriter.h"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <cstdint>

// The save picker: the user chooses a file, the bytes are written to it, and the document hears
// "rotationskurve-saved" with the write's id and how it ended. Its promises can only be followed
// in JavaScript. Returns 0 where the browser has no picker.
// clang-format off
EM_JS(int, saveThroughPicker, (int id, const char* name, const char* type, const char* kind,
                               const char* extension, const std::uint8_t* bytes, int size), {
    if (typeof window.showSaveFilePicker !== "function")
        return 0;
    const copy = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: UTF8ToString(type) });
    const accept = {};
    accept[UTF8ToString(type).split(";")[0]] = ["." + UTF8ToString(extension)];
    const finished = (outcome, detail) => document.dispatchEvent(new CustomEvent(
        "rotationskurve-saved", { detail: { id, outcome, detail: String(detail || "") } }));
    window.showSaveFilePicker({
        suggestedName: UTF8ToString(name),
        types: [{ description: UTF8ToString(kind), accept }],
    }).then(async (handle) => {
        const writable = await handle.createWritable();
        try {
            await writable.write(copy);
            // The chosen file takes on the new content only when the stream closes, so a failure
            // before that can still be dropped by abort.
            await writable.close();
        } catch (error) {
            // An error of abort itself is swallowed, so that the write's own error is the one
            // thrown on and reported.
            await writable.abort().catch(() => {});
            throw error;
        }
        finished("written");
    }).catch((error) => {
        if (error && error.name === "AbortError")
            finished("cancelled");
        else if (error && error.name === "QuotaExceededError")
            finished("full", error.message);
        else if (error && (error.name === "NotAllowedError" || error.name === "SecurityError"))
            finished("refused", error.message);
        else
            finished("failed", error && error.message);
    });
    return 1;
});
// clang-format on

namespace web {

using emscripten::val;

namespace {

std::string mediaType(const std::string& name) {
    const auto endsWith = [&name](const std::string& suffix) {
        // The length check comes first because the subtraction would wrap around for a name
        // shorter than the suffix.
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
    // The click has already started the download, so the link is not needed in the page any
    // longer.
    link.call<void>("remove");
    // The address keeps the Blob alive until it is revoked, so each download holds its bytes for a
    // minute. The function is bound to URL and the address, so the timer can call it without
    // arguments.
    val::global("setTimeout")(url["revokeObjectURL"].call<val>("bind", url, address), KeepUrlMs);
    vcl::TWriteResult handedOver;
    handedOver.Confirmed = false;
    return handedOver;
}

void WebDownloadWriter::WriteThen(const std::string& path, const std::string& bytes,
                                  const std::function<void(const vcl::TWriteResult&)>& done) {
    const int id = nextId_++;
    const std::string type = mediaType(path);
    // Only the start is compared, because the CSV type carries a charset after it.
    const bool csv = type.rfind("text/csv", 0) == 0;
    // The picker function copies the bytes into a Blob and reads the strings before it returns, so
    // path and bytes need not outlive this call.
    if (saveThroughPicker(id, path.c_str(), type.c_str(), csv ? "CSV-Dateien" : "PNG-Bilder",
                          csv ? "csv" : "png", reinterpret_cast<const std::uint8_t*>(bytes.data()),
                          static_cast<int>(bytes.size())) == 0) {
        done(Write(path, bytes));
        return;
    }
    // Storing the callback after the call is early enough: the finishing event comes from a
    // promise callback, which cannot run before this code has returned to the browser.
    pending_[id] = done;
}

void WebDownloadWriter::HandleFinished(const val& event) {
    const val detail = event["detail"];
    const auto found = pending_.find(detail["id"].as<int>());
    if (found == pending_.end())
        return;
    // The callback leaves the map before it runs, so it may start another write, and a second
    // event with the same id finds nothing to call.
    const auto done = std::move(found->second);
    pending_.erase(found);
    const std::string outcome = detail["outcome"].as<std::string>();
    vcl::TWriteResult result;
    if (outcome == "cancelled")
        result.Problem = vcl::TWriteProblem::Cancelled;
    else if (outcome == "full")
        result.Problem = vcl::TWriteProblem::DiskFull;
    else if (outcome == "refused")
        result.Problem = vcl::TWriteProblem::NotWritable;
    else if (outcome != "written")
        result.Problem = vcl::TWriteProblem::Other;
    // Empty after a written or cancelled save, for which the JavaScript passes no detail.
    result.Detail = detail["detail"].as<std::string>();
    done(result);
}

} // namespace web
