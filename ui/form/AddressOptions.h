// The start options in the page's address after "#": a list of `name` or `name=value` joined by
// "&" ("#aufgabe&lehrer"). An unknown name is ignored, so an address made for a later version
// still opens.
#pragma once

#include <string_view>

struct AddressOptions {
    // "aufgabe": a task for the class, the velocity computed by the students.
    bool Task = false;
    // "lehrer": the teacher's key ("Lösungsblatt") can be printed.
    bool Teacher = false;
};

// `fragment` with or without its leading "#".
[[nodiscard]] AddressOptions ParseAddressOptions(std::string_view fragment);
