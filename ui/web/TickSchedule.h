// When a periodic timer fires next: on its own grid of due times from the start, so late
// ticks do not push the later ones back, and ticks missed while the page was busy are dropped
// rather than queued: at most one is ever pending.
#pragma once

#include <cmath>

namespace web {

// The first due time after `now` on the grid `due + k * interval`, k >= 1.
inline double NextDueTime(double due, double now, double interval) {
    const double next = due + interval;
    if (next > now)
        return next;
    return next + interval * (std::floor((now - next) / interval) + 1.0);
}

} // namespace web
