// The browser edition's entry: the window is made once the module is ready, which is after the
// page's elements exist, and lives as long as the page.
#include "ui/web/WebMainWindow.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace {

web::WebMainWindow* mainWindow = nullptr;

void handleEvent(const emscripten::val& event) {
    if (mainWindow != nullptr)
        mainWindow->HandleEvent(event);
}

emscripten::val timeTimerTicks(int batches, int ticksPerBatch) {
    if (mainWindow == nullptr)
        return emscripten::val::array();
    const std::vector<double> times = mainWindow->TimeTimerTicks(batches, ticksPerBatch);
    return emscripten::val::array(times.begin(), times.end());
}

} // namespace

EMSCRIPTEN_BINDINGS(rotationskurve) {
    // The one listener of every page event the window takes.
    emscripten::function("handleEvent", &handleEvent);
    // For the benchmark: the timer's handler with its drawing, timed inside the page.
    emscripten::function("timeTimerTicks", &timeTimerTicks);
}

int main() {
    static web::WebMainWindow window;
    mainWindow = &window;
    return 0;
}
