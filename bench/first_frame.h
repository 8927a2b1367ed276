#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

// Watches the whole application for the first paint of a window that shows what it should. When
// that paint pass has been flushed, prints the monotonic clock ("frame_ns <ns>") and the peak
// resident memory so far ("vmhwm_kb <kB>"), then ends the event loop unless told to stay or
// given something to do next.
class FirstFrame : public QObject {
public:
    // window: the top-level widget to watch, found late because it may not exist yet.
    // next: runs instead of ending the event loop.
    FirstFrame(std::function<QWidget*()> window, std::function<bool()> ready,
               std::function<void()> next = {})
        : window_(std::move(window)), ready_(std::move(ready)), next_(std::move(next)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (done_ || event->type() != QEvent::Paint)
            return false;
        QWidget* window = window_();
        auto* widget = qobject_cast<QWidget*>(object);
        if (window == nullptr || widget == nullptr || widget->window() != window || !ready_())
            return false;
        done_ = true;
        // Queued: runs once the whole paint pass is done and on its way to the screen.
        QTimer::singleShot(0, [this] {
            report();
            if (next_)
                next_();
            else if (qEnvironmentVariableIsEmpty("FIRST_FRAME_STAY"))
                QCoreApplication::quit();
        });
        return false;
    }

public:
    static long long MonotonicNs() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    }

private:
    static void report() {
        const long long ns = MonotonicNs();
        std::printf("frame_ns %lld\nvmhwm_kb %ld\n", ns, peakResidentKilobytes());
        std::fflush(stdout);
    }

    static long peakResidentKilobytes() {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0)
                return std::stol(line.substr(6));
        return -1;
    }

    std::function<QWidget*()> window_;
    std::function<bool()> ready_;
    std::function<void()> next_;
    bool done_ = false;
};
