// Starts a program and prints, with the rest of its output:
//   startup_ms  from just before its start to the frame it reports ("frame_ns <monotonic ns>");
//   wall_ms     from just before its start to its exit (it quits at that frame);
//   cpu_ms      the CPU time of the whole process, every thread, over its first WINDOW_MS
//               milliseconds, with --cpu-window WINDOW_MS; the program is then killed, so it
//               should stay after its first frame (FIRST_FRAME_STAY=1).
// usage: spawn_timed [--cpu-window WINDOW_MS] PROGRAM [ARGUMENTS...]
#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

namespace {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Nanoseconds on a CPU of every thread of a process so far (the scheduler's own count, finer
// than the clock ticks of /proc/PID/stat).
long long processCpuNs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr)
        return -1;
    long long total = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        FILE* stat = std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r");
        if (stat == nullptr)
            continue;
        long long onCpu = 0;
        if (std::fscanf(stat, "%lld", &onCpu) == 1)
            total += onCpu;
        std::fclose(stat);
    }
    closedir(dir);
    return total;
}

} // namespace

int main(int argc, char* argv[]) {
    int first = 1;
    long cpuWindowMs = 0;
    if (argc > 2 && std::strcmp(argv[1], "--cpu-window") == 0) {
        cpuWindowMs = std::strtol(argv[2], nullptr, 10);
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr,
                     "usage: spawn_timed [--cpu-window WINDOW_MS] PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    int output[2];
    if (pipe(output) != 0)
        return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);

    const long long start = monotonicNs();
    pid_t child = 0;
    if (posix_spawn(&child, argv[first], &actions, nullptr, argv + first, environ) != 0) {
        std::perror(argv[first]);
        return 1;
    }
    close(output[1]);

    long long cpuNs = -1;
    std::thread watch;
    if (cpuWindowMs > 0)
        watch = std::thread([&] {
            std::this_thread::sleep_until(
                std::chrono::steady_clock::time_point(std::chrono::nanoseconds(start)) +
                std::chrono::milliseconds(cpuWindowMs));
            cpuNs = processCpuNs(child);
            kill(child, SIGKILL);
        });

    FILE* lines = fdopen(output[0], "r");
    char line[256];
    long long frame = -1;
    while (std::fgets(line, sizeof line, lines) != nullptr) {
        if (std::sscanf(line, "frame_ns %lld", &frame) == 1)
            std::printf("startup_ms %.3f\n", static_cast<double>(frame - start) / 1e6);
        else
            std::fputs(line, stdout);
    }
    std::fclose(lines);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const long long end = monotonicNs();
    posix_spawn_file_actions_destroy(&actions);
    if (watch.joinable()) {
        watch.join();
        std::printf("cpu_ms %.3f\n", static_cast<double>(cpuNs) / 1e6);
        return frame < 0 || cpuNs < 0 ? 1 : 0;
    }
    std::printf("wall_ms %.3f\n", static_cast<double>(end - start) / 1e6);
    return frame < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ? 1 : 0;
}
