// Resident memory of the window after many timer ticks, to show that a long lesson does not grow
// the program. Prints "rss_kb_after_<ticks> <kB>" lines.
// usage: tick_memory [total ticks, default 100000]
#include "tests/support/headless_screen.h"
#include "ui/qt/ApplicationSetup.h"
#include "ui/qt/MainWindow.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    const long total = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    constexpr long Warm = 1000;

    UseHeadlessScreen();
    int count = 1;
    QApplication application(count, argv);
    SetUpApplicationLook();

    MainWindow form;
    form.showMaximized();
    QApplication::processEvents();
    form.Control<QTimer>("Timer1").stop(); // the loop below is the timer

    for (long tick = 1; tick <= total; ++tick) {
        form.Form().Timer1Timer();
        QApplication::processEvents();
        if (tick == Warm || tick == total)
            std::printf("rss_kb_after_%ld %ld\n", tick, residentKilobytes());
    }
    return 0;
}
