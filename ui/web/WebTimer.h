// A timer over the page's timeouts that keeps to its interval without drift.
#pragma once

#include <functional>

namespace web {

class WebTimer {
public:
    explicit WebTimer(std::function<void()> onTick) : onTick_(std::move(onTick)) {}
    ~WebTimer() { Stop(); }
    WebTimer(const WebTimer&) = delete;
    WebTimer& operator=(const WebTimer&) = delete;

    void Start(double intervalMs);
    void Stop();

private:
    static void fire(void* self);
    void scheduleAfter(double now);

    std::function<void()> onTick_;
    double intervalMs_ = 0;
    double due_ = 0;
    long pending_ = 0;
};

} // namespace web
