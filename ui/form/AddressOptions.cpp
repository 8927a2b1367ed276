/*
 * Walks the fragment item by item and turns on the flag of each known name; flags are never
 * cleared, so order and repeats do not matter.
 */
#include "ui/form/AddressOptions.h"

AddressOptions ParseAddressOptions(std::string_view fragment) {
    if (!fragment.empty() && fragment.front() == '#')
        fragment.remove_prefix(1);
    AddressOptions options;
    while (true) {
        const std::size_t end = fragment.find('&');
        const std::string_view item = fragment.substr(0, end);
        // The value of a name that takes none is not looked at.
        const std::string_view name = item.substr(0, item.find('='));
        if (name == "aufgabe")
            options.Task = true;
        else if (name == "lehrer")
            options.Teacher = true;
        // The last item has no "&" after it; an empty fragment ends here on the first pass.
        if (end == std::string_view::npos)
            return options;
        fragment.remove_prefix(end + 1);
    }
}
