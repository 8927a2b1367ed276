// Prints worksheets with the browser's own printing: the worksheet goes into an element of the
// page that only the print stylesheet shows, and the browser's print dialog takes it from there,
// to a printer or to a PDF file.
#pragma once

#include "ui/form/exports/ExportServices.h"

#include <emscripten/val.h>

#include <cstdint>
#include <vector>

namespace web {

class WebPrinter : public vcl::TPrinter {
public:
    // `sheetElement` is the page's element for the worksheet.
    explicit WebPrinter(emscripten::val sheetElement);

    // Puts the worksheet into its element and opens the browser's printing once its chart is
    // decoded; the browser tells nothing of what the user chose there.
    vcl::TPrintResult Print(const Worksheet& sheet) override;

private:
    emscripten::val element_;
    emscripten::val canvas_;
    std::vector<std::uint8_t> scratch_;
};

} // namespace web
