#include "ui/web/WebTimer.h"

#include "ui/web/TickSchedule.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

namespace web {

void WebTimer::Start(double intervalMs) {
    Stop();
    intervalMs_ = intervalMs;
    due_ = emscripten_get_now();
    scheduleAfter(due_);
}

void WebTimer::Stop() {
    if (pending_ != 0)
        emscripten_clear_timeout(pending_);
    pending_ = 0;
}

void WebTimer::scheduleAfter(double now) {
    due_ = NextDueTime(due_, now, intervalMs_);
    pending_ = emscripten_set_timeout(&WebTimer::fire, due_ - now, this);
}

void WebTimer::fire(void* self) {
    auto* timer = static_cast<WebTimer*>(self);
    // The next tick is due on the grid, whatever this one costs; the handler may stop the timer.
    timer->scheduleAfter(emscripten_get_now());
    timer->onTick_();
}

} // namespace web
