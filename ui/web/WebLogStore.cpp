#include "ui/web/WebLogStore.h"

#include "ui/form/services/StoreNaming.h"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <cstdint>
#include <cstdlib>

// Local storage throws where the browser refuses it (a full quota, storage switched off for
// files); only JavaScript can catch that. 0: stored, 1: full, 2: refused otherwise.
// clang-format off
EM_JS(int, storeLogText, (const char* key, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(key), Date.now() + "\n" + UTF8ToString(text));
        return 0;
    } catch (error) {
        return error && (error.name === "QuotaExceededError" || error.code === 22) ? 1 : 2;
    }
});

// The stored value ("<milliseconds>\n<text>") in two steps: its length in UTF-8, -1 where there
// is none or storage is refused; then its bytes into a buffer of that length and one more.
EM_JS(int, storedLogTextLength, (const char* key), {
    try {
        const value = localStorage.getItem(UTF8ToString(key));
        return value === null ? -1 : lengthBytesUTF8(value);
    } catch (error) {
        return -1;
    }
});

EM_JS(void, copyStoredLogText, (const char* key, char* buffer, int size), {
    try {
        stringToUTF8(localStorage.getItem(UTF8ToString(key)) || "", buffer, size);
    } catch (error) {
    }
});

EM_JS(void, removeLogText, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
    } catch (error) {
    }
});

// Moves the value to the key `to`; false where storage refuses.
EM_JS(bool, moveLogText, (const char* key, const char* to), {
    try {
        const from = UTF8ToString(key);
        localStorage.setItem(UTF8ToString(to), localStorage.getItem(from) || "");
        localStorage.removeItem(from);
        return true;
    } catch (error) {
        return false;
    }
});

// clang-format on

namespace web {

using emscripten::val;

WebLogStore::WebLogStore()
    : key_("rotationskurve:" + val::global("location")["pathname"].as<std::string>()) {}

std::optional<vcl::TStoredLog> WebLogStore::Load() {
    const int length = storedLogTextLength(key_.c_str());
    if (length < 0)
        return std::nullopt;
    std::string value(static_cast<std::size_t>(length) + 1, '\0');
    copyStoredLogText(key_.c_str(), value.data(), length + 1);
    value.resize(static_cast<std::size_t>(length));
    const std::size_t newline = value.find('\n');
    vcl::TStoredLog stored;
    if (newline == std::string::npos)
        return stored; // no time, no text: damaged
    const double milliseconds = std::strtod(value.substr(0, newline).c_str(), nullptr);
    stored.WrittenAt = vcl::StoreWrittenAt(static_cast<std::int64_t>(milliseconds / 1000));
    stored.Text = value.substr(newline + 1);
    return stored;
}

vcl::TWriteResult WebLogStore::Save(const std::string& text) {
    cleared_ = false;
    switch (storeLogText(key_.c_str(), text.c_str())) {
    case 0:
        return {};
    case 1:
        return {vcl::TFileProblem::StorageFull, {}};
    default:
        return {vcl::TFileProblem::StorageRefused, {}};
    }
}

void WebLogStore::Clear() {
    if (cleared_)
        return;
    removeLogText(key_.c_str());
    cleared_ = true;
}

std::string WebLogStore::SetAside() {
    int number = 1;
    while (storedLogTextLength(vcl::SetAsideName(key_, number).c_str()) >= 0)
        ++number;
    const std::string target = vcl::SetAsideName(key_, number);
    return "im Speicher des Browsers unter „" +
           (moveLogText(key_.c_str(), target.c_str()) ? target : key_) + "“";
}

} // namespace web
