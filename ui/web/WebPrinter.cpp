#include "ui/web/WebPrinter.h"

#include "ui/web/CanvasPixels.h"

#include <emscripten/emscripten.h>

#include <string>
#include <utility>

// The chart arrives as a data: URL, decoded after this call returns; printing waits for it, so
// that no worksheet goes out without its chart. The print job takes the worksheet's title, which
// is also the name a browser suggests for a PDF file.
EM_JS(void, printWorksheetWhenDecoded, (const char* elementId, const char* title), {
    var sheet = document.getElementById(UTF8ToString(elementId));
    var sheetTitle = UTF8ToString(title);
    function print() {
        var pageTitle = document.title;
        document.title = sheetTitle;
        try {
            window.print();
        } finally {
            document.title = pageTitle;
        }
    }
    var picture = sheet.querySelector('img');
    (picture ? picture.decode() : Promise.resolve()).then(print, print);
});

namespace web {

using emscripten::val;

WebPrinter::WebPrinter(val sheetElement)
    : element_(std::move(sheetElement)),
      canvas_(val::global("document").call<val>("createElement", std::string("canvas"))) {}

vcl::TPrintResult WebPrinter::Print(const Worksheet& sheet) {
    // Every text in the worksheet's document is escaped where it is made.
    element_.set("innerHTML", sheet.Html);
    val picture = element_.call<val>("querySelector", std::string("img"));
    if (picture.isNull())
        return {vcl::TPrintOutcome::Failed, "das Diagramm fehlt"};
    PutPixels(canvas_, sheet.Chart, scratch_);
    picture.set("src", canvas_.call<val>("toDataURL", std::string("image/png")));
    // The scratch canvas would otherwise hold the chart's pixels until the next print.
    canvas_.set("width", 0);
    canvas_.set("height", 0);
    printWorksheetWhenDecoded(element_["id"].as<std::string>().c_str(), sheet.Title.c_str());
    return {};
}

} // namespace web
