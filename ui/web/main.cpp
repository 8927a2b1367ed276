// The browser edition's entry: the window is made once the module is ready, which is after the
// page's elements exist, and lives as long as the page.
#include "ui/form/InputRules.h"
#include "ui/form/explain_text.h"
#include "ui/web/PageEventType.h"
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

// For tests: the input table's controls whose handlers ran, with how often, and the table.
emscripten::val controlEventsHandled() {
    emscripten::val counts = emscripten::val::object();
    if (mainWindow != nullptr)
        for (const auto& [control, times] : mainWindow->ControlEventsHandled())
            counts.set(control, times);
    return counts;
}

emscripten::val inputBindings() {
    emscripten::val bindings = emscripten::val::array();
    for (const input::ControlBinding& binding : input::ControlBindings()) {
        emscripten::val entry = emscripten::val::object();
        entry.set("control", std::string(binding.Control));
        entry.set("event", std::string(web::PageEventType(binding.Event)));
        bindings.call<void>("push", entry);
    }
    return bindings;
}

// For tests: the blocks of the explanation page as the shared text has them, in plain text.
emscripten::val explainPage(const std::string& separator) {
    emscripten::val blocks = emscripten::val::array();
    for (const rich::Block& block : explain_text::Page(explain_text::ComputeFigures(), separator))
        blocks.call<void>("push", rich::PlainText(block));
    return blocks;
}

} // namespace

EMSCRIPTEN_BINDINGS(rotationskurve) {
    // The one listener of every page event the window takes.
    emscripten::function("handleEvent", &handleEvent);
    // For the benchmark: the timer's handler with its drawing, timed inside the page.
    emscripten::function("timeTimerTicks", &timeTimerTicks);
    emscripten::function("controlEventsHandled", &controlEventsHandled);
    emscripten::function("inputBindings", &inputBindings);
    emscripten::function("explainPage", &explainPage);
}

int main() {
    static web::WebMainWindow window;
    mainWindow = &window;
    return 0;
}
