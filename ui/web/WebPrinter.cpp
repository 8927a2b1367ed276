#include "ui/web/WebPrinter.h"

#include "ui/web/CanvasPixels.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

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
    var decoded = Array.prototype.map.call(
        sheet.querySelectorAll('img'), function(picture) { return picture.decode(); });
    Promise.all(decoded).then(print, print);
});

namespace web {

using emscripten::val;

WebPrinter::WebPrinter(val sheetElement)
    : element_(std::move(sheetElement)),
      canvas_(val::global("document").call<val>("createElement", std::string("canvas"))) {}

vcl::TPrintResult WebPrinter::Print(const Worksheet& sheet) {
    // Every text in the worksheet's document is escaped where it is made.
    element_.set("innerHTML", sheet.Html);
    // Every picture is looked up before any gets its pixels, whose data: URL no longer names it.
    const val shown = element_.call<val>("querySelectorAll", std::string("img"));
    const int count = shown["length"].as<int>();
    std::vector<val> elements;
    for (const WorksheetPicture& picture : sheet.Pictures) {
        val found = val::null();
        for (int i = 0; i < count && found.isNull(); ++i) {
            val element = shown.call<val>("item", i);
            if (element.call<std::string>("getAttribute", std::string("src")) == picture.Source)
                found = element;
        }
        if (found.isNull())
            return {vcl::TPrintOutcome::Failed, "das Diagramm fehlt"};
        elements.push_back(found);
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        PutPixels(canvas_, sheet.Pictures[i].Image, scratch_);
        elements[i].set("src", canvas_.call<val>("toDataURL", std::string("image/png")));
    }
    // The scratch canvas would otherwise hold the last picture's pixels until the next print.
    canvas_.set("width", 0);
    canvas_.set("height", 0);
    printWorksheetWhenDecoded(element_["id"].as<std::string>().c_str(), sheet.Title.c_str());
    return {};
}

} // namespace web
