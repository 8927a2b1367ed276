#include "ui/web/WebLogStore.h"

#include "ui/form/services/StoreNaming.h"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>

// clang-format off
// The durable copy of the entries. Local storage, which the program reads and writes at once,
// reaches the disk lazily: a browser killed a second after a change loses it. So every write and
// removal of an entry goes to IndexedDB as well, in a transaction with durability "strict", which
// completes only once it is on disk. At a start, before anything is offered, an entry of a tab
// that is gone comes back from IndexedDB where local storage lost it or holds an older write;
// what only local storage holds (the entries of earlier versions) is copied over, once. A removal
// leaves a mark in local storage until IndexedDB has removed the entry too, so that an entry
// removed just before a reload does not come back. `Module.rotationskurveStoreReady` resolves
// when that is done, or at once where IndexedDB is refused; the offer of orphans waits for it.
// An entry's value starts with the time it shows and, where that is a restored log's first
// date, the time of the write: "<shown> <written>\n<text>".
EM_JS(void, openDurableStore, (const char* base, double liveForMs), {
    if (Module.rotationskurveDurable)
        return;
    const prefix = UTF8ToString(base);
    const removedPrefix = "rotationskurve-entfernt:";
    const isEntry = (key) => typeof key === "string" && key.startsWith(prefix) &&
        /^(#[a-z0-9]+)?$/.test(key.slice(prefix.length));
    const live = (key, now) => {
        const beatKey = "rotationskurve-lebt:" + key.slice(key.indexOf(":") + 1);
        const beat = Number((localStorage.getItem(beatKey) || "").split(" ")[0]);
        return beat > 0 && Math.abs(now - beat) < liveForMs;
    };
    const written = (value) => {
        const times = String(value).slice(0, Math.max(0, String(value).indexOf("\n"))).split(" ");
        return Number(times.length > 1 ? times[1] : times[0]) || 0;
    };
    let db = null;
    const pending = [];
    const write = (key, value, done) => {
        const run = (opened) => {
            try {
                const transaction =
                    opened.transaction("eintraege", "readwrite", { durability: "strict" });
                if (done)
                    transaction.oncomplete = done;
                const entries = transaction.objectStore("eintraege");
                if (value === null)
                    entries.delete(key);
                else
                    entries.put(value, key);
            } catch (error) {
            }
        };
        if (db)
            run(db);
        else
            pending.push(run);
    };
    const remove = (key) => {
        const mark = removedPrefix + key;
        try {
            localStorage.setItem(mark, String(Date.now()));
        } catch (error) {
        }
        write(key, null, () => {
            try {
                localStorage.removeItem(mark);
            } catch (error) {
            }
        });
    };
    Module.rotationskurveDurable = { write, remove };
    Module.rotationskurveStoreReady = new Promise((resolve) => {
        const ready = (opened) => {
            db = opened;
            if (opened)
                pending.splice(0).forEach((run) => run(opened));
            resolve();
        };
        let request;
        try {
            request = indexedDB.open("rotationskurve", 1);
        } catch (error) {
            ready(null);
            return;
        }
        request.onupgradeneeded = () => request.result.createObjectStore("eintraege");
        request.onerror = () => ready(null);
        request.onblocked = () => ready(null);
        request.onsuccess = () => {
            const opened = request.result;
            let transaction;
            try {
                transaction = opened.transaction("eintraege", "readwrite", { durability: "strict" });
            } catch (error) {
                ready(null);
                return;
            }
            const entries = transaction.objectStore("eintraege");
            const keys = entries.getAllKeys();
            const values = entries.getAll();
            values.onsuccess = () => {
                const now = Date.now();
                const durable = new Map();
                keys.result.forEach((key, i) => durable.set(key, values.result[i]));
                try {
                    // No destructuring here: emscripten's JavaScript optimizer drops it.
                    durable.forEach((value, key) => {
                        if (!isEntry(key) || live(key, now))
                            return;
                        if (localStorage.getItem(removedPrefix + key) !== null) {
                            entries.delete(key);
                            return;
                        }
                        const quick = localStorage.getItem(key);
                        if (quick === null || written(quick) < written(value))
                            localStorage.setItem(key, value);
                    });
                    const marks = [];
                    for (let i = 0; i < localStorage.length; ++i) {
                        const key = localStorage.key(i);
                        if (isEntry(key) && !durable.has(key))
                            entries.put(localStorage.getItem(key), key);
                        if (key && key.startsWith(removedPrefix) &&
                            !live(key.slice(removedPrefix.length), now))
                            marks.push(key);
                    }
                    transaction.addEventListener("complete", () => marks.forEach(
                        (mark) => localStorage.removeItem(mark)));
                } catch (error) {
                }
            };
            transaction.oncomplete = () => ready(opened);
            transaction.onabort = () => ready(opened);
        };
    });
});

// Local storage throws where the browser refuses it (a full quota, storage switched off for
// files); only JavaScript can catch that. The entry's heartbeat, its lock, is renewed first, and
// the entry is written only if that worked: another tab never offers an entry written without it.
// 0: stored, 1: full, 2: refused otherwise, 3: another tab holds the entry now (this tab's
// heartbeat went stale while storage was full, and that tab took it for an orphan).
EM_JS(int, storeLogText, (const char* key, const char* beatKey, const char* text,
                          double writtenMs, double liveForMs), {
    const beats = Module.rotationskurveBeats;
    try {
        const beat = UTF8ToString(beatKey);
        const held = (localStorage.getItem(beat) || "").split(" ");
        if (held.length > 1 && held[1] !== beats.owner &&
            Math.abs(Date.now() - Number(held[0])) < liveForMs)
            return 3;
        localStorage.setItem(beat, Date.now() + " " + beats.owner);
        const entry = UTF8ToString(key);
        const now = Date.now();
        const value = (writtenMs > 0 ? writtenMs + " " + now : now) + "\n" + UTF8ToString(text);
        localStorage.setItem(entry, value);
        if (Module.rotationskurveDurable)
            Module.rotationskurveDurable.write(entry, value);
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
    const entry = UTF8ToString(key);
    try {
        localStorage.removeItem(entry);
    } catch (error) {
    }
    if (Module.rotationskurveDurable)
        Module.rotationskurveDurable.remove(entry);
});

// Moves the value to the key `to`; false where storage refuses.
EM_JS(bool, moveLogText, (const char* key, const char* to), {
    try {
        const from = UTF8ToString(key);
        localStorage.setItem(UTF8ToString(to), localStorage.getItem(from) || "");
        localStorage.removeItem(from);
        if (Module.rotationskurveDurable)
            Module.rotationskurveDurable.remove(from);
        return true;
    } catch (error) {
        return false;
    }
});

// A tab's entries are alive while their heartbeat, the time under "rotationskurve-lebt:…", is
// renewed every few seconds. A page that is left, reloaded or closed takes its heartbeats along,
// so its entries are orphans at once; a killed one's heartbeats go stale.
EM_JS(void, holdStoreEntry, (const char* beatKey, int everyMs), {
    if (!Module.rotationskurveBeats) {
        const held = new Set();
        // Which page holds a heartbeat: "<milliseconds> <owner>".
        const owner = Math.random().toString(36).slice(2) + Date.now().toString(36);
        const beat = () => {
            const now = Date.now() + " " + owner;
            for (const key of held) {
                try {
                    localStorage.setItem(key, now);
                } catch (error) {
                }
            }
        };
        setInterval(beat, everyMs);
        addEventListener("pagehide", () => {
            for (const key of held) {
                try {
                    localStorage.removeItem(key);
                } catch (error) {
                }
            }
        });
        addEventListener("pageshow", (event) => {
            if (event.persisted)
                beat();
        });
        Module.rotationskurveBeats = { held, beat, owner };
    }
    Module.rotationskurveBeats.held.add(UTF8ToString(beatKey));
    Module.rotationskurveBeats.beat();
});

// Stops renewing a heartbeat that another page holds now, leaving it as it is.
EM_JS(void, forgetStoreEntry, (const char* beatKey), {
    if (Module.rotationskurveBeats)
        Module.rotationskurveBeats.held.delete(UTF8ToString(beatKey));
});

EM_JS(void, releaseStoreEntry, (const char* beatKey), {
    const key = UTF8ToString(beatKey);
    if (Module.rotationskurveBeats)
        Module.rotationskurveBeats.held.delete(key);
    try {
        localStorage.removeItem(key);
    } catch (error) {
    }
});

// The keys of this page's entries, one a line, but `own` and those whose heartbeat is younger
// than `liveForMs`: the entry of earlier versions ("<base>") and the tabs' ("<base>#<id>"),
// never a set-aside one. Heartbeats gone stale with no entry are removed on the way. Returns the
// length in UTF-8 and copies the keys into `buffer` when there is one.
EM_JS(int, orphanStoreKeys, (const char* base, const char* own, double liveForMs, char* buffer,
                             int size), {
    const prefix = UTF8ToString(base);
    const mine = UTF8ToString(own);
    const beatPrefix = "rotationskurve-lebt:";
    const beatOf = (key) => beatPrefix + key.slice(key.indexOf(":") + 1);
    const now = Date.now();
    const live = (beatKey) => {
        const beat = Number((localStorage.getItem(beatKey) || "").split(" ")[0]);
        return beat > 0 && Math.abs(now - beat) < liveForMs;
    };
    const found = [];
    try {
        const keys = [];
        for (let i = 0; i < localStorage.length; ++i)
            keys.push(localStorage.key(i));
        const entryOf = (key) => key.startsWith(prefix) &&
            /^(#[a-z0-9]+)?$/.test(key.slice(prefix.length));
        for (const key of keys) {
            if (key === null)
                continue;
            if (entryOf(key) && key !== mine && !live(beatOf(key)))
                found.push(key);
            const entry = "rotationskurve:" + key.slice(beatPrefix.length);
            if (key.startsWith(beatPrefix) && entryOf(entry) && !live(key) &&
                localStorage.getItem(entry) === null)
                localStorage.removeItem(key);
        }
    } catch (error) {
    }
    const text = found.join("\n");
    if (buffer)
        stringToUTF8(text, buffer, size);
    return lengthBytesUTF8(text);
});

// clang-format on

namespace web {

namespace {

// How often a tab renews its heartbeat, and how old one may be and still count: a tab in the
// background may be woken only once a minute.
constexpr int BeatEveryMs = 5000;
constexpr double LiveForMs = 90000;

std::string BeatKey(const std::string& entryKey) {
    return "rotationskurve-lebt:" + entryKey.substr(entryKey.find(':') + 1);
}

std::string NewTabId() {
    std::random_device random;
    std::string id;
    for (int i = 0; i < 2; ++i) {
        std::array<char, 16> text{};
        std::snprintf(text.data(), text.size(), "%08x", static_cast<unsigned>(random()));
        id += text.data();
    }
    return id;
}

} // namespace

using emscripten::val;

WebLogStore::WebLogStore()
    : base_("rotationskurve:" + val::global("location")["pathname"].as<std::string>()),
      key_(base_ + "#" + NewTabId()) {
    holdStoreEntry(BeatKey(key_).c_str(), BeatEveryMs);
    held_ = true;
    openDurableStore(base_.c_str(), LiveForMs);
}

WebLogStore::WebLogStore(std::string base, std::string key)
    : base_(std::move(base)), key_(std::move(key)) {}

WebLogStore::~WebLogStore() {
    if (held_)
        releaseStoreEntry(BeatKey(key_).c_str());
}

std::vector<std::unique_ptr<vcl::TLogStore>> WebLogStore::Orphans() {
    const int length = orphanStoreKeys(base_.c_str(), key_.c_str(), LiveForMs, nullptr, 0);
    std::string keys(static_cast<std::size_t>(length) + 1, '\0');
    orphanStoreKeys(base_.c_str(), key_.c_str(), LiveForMs, keys.data(), length + 1);
    keys.resize(static_cast<std::size_t>(length));
    std::vector<std::unique_ptr<vcl::TLogStore>> orphans;
    std::size_t start = 0;
    while (start < keys.size()) {
        std::size_t end = keys.find('\n', start);
        if (end == std::string::npos)
            end = keys.size();
        // Held with a heartbeat of this tab's, so that another tab starting now passes it by.
        auto orphan =
            std::unique_ptr<WebLogStore>(new WebLogStore(base_, keys.substr(start, end - start)));
        holdStoreEntry(BeatKey(orphan->key_).c_str(), BeatEveryMs);
        orphan->held_ = true;
        orphans.push_back(std::move(orphan));
        start = end + 1;
    }
    return orphans;
}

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
    stored.WrittenMs = static_cast<std::int64_t>(milliseconds);
    stored.WrittenAt = vcl::StoreWrittenAt(stored.WrittenMs / 1000);
    stored.Text = value.substr(newline + 1);
    return stored;
}

vcl::TWriteResult WebLogStore::Save(const std::string& text) {
    cleared_ = false;
    const auto store = [&] {
        return storeLogText(key_.c_str(), BeatKey(key_).c_str(), text.c_str(),
                            static_cast<double>(keptWrittenMs_), LiveForMs);
    };
    int stored = store();
    if (stored == 3 && held_) {
        // Taken by another tab: this tab's rows go on under a fresh entry of its own.
        forgetStoreEntry(BeatKey(key_).c_str());
        key_ = base_ + "#" + NewTabId();
        holdStoreEntry(BeatKey(key_).c_str(), BeatEveryMs);
        stored = store();
    }
    switch (stored) {
    case 0:
        return {};
    case 1:
        return {vcl::TFileProblem::StorageFull, {}};
    default:
        return {vcl::TFileProblem::StorageRefused, {}};
    }
}

void WebLogStore::KeepWrittenTime(std::int64_t writtenMs) {
    keptWrittenMs_ = writtenMs;
}

void WebLogStore::Clear() {
    // What is written after this is a new log, dated by its own writes.
    keptWrittenMs_ = 0;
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
