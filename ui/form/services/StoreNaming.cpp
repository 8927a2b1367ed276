/*
 * Turns a store's name and its time of writing into text, holding no state between calls.
 */
#include "ui/form/services/StoreNaming.h"

#include <array>
#include <ctime>

namespace vcl {

std::string SetAsideName(const std::string& name, int number) {
    return name + ".beschaedigt" + (number <= 1 ? std::string() : "-" + std::to_string(number));
}

std::string StoreWrittenAt(std::int64_t secondsSinceEpoch) {
    const auto time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    // A year too large for tm fails here and gives an empty text.
    if (localtime_r(&time, &local) == nullptr)
        return {};
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%d.%m.%Y, %H:%M", &local);
    return {text.data(), length};
}

} // namespace vcl
