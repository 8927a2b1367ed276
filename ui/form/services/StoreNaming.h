// The store's names and dates as the user sees them, the same in both editions: where a damaged
// store is kept, and when a stored log was written.
#pragma once

#include <cstdint>
#include <string>

namespace vcl {

// Where the damaged store `name` is kept: "<name>.beschaedigt" for the first (`number` 1), then
// "<name>.beschaedigt-2" and on, so that earlier ones stay.
[[nodiscard]] std::string SetAsideName(const std::string& name, int number);

// The local date and time of a store written at `secondsSinceEpoch`, as the question "Messprotokoll
// vom … wiederherstellen?" shows it: "17.12.2026, 09:05".
[[nodiscard]] std::string StoreWrittenAt(std::int64_t secondsSinceEpoch);

} // namespace vcl
