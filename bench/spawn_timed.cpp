// Starts a program and prints the milliseconds from just before its start to the frame it
// reports ("frame_ns <monotonic ns>" on its standard output), with the rest of its output.
// usage: spawn_timed PROGRAM [ARGUMENTS...]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: spawn_timed PROGRAM [ARGUMENTS...]\n");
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
    if (posix_spawn(&child, argv[1], &actions, nullptr, argv + 1, environ) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    close(output[1]);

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
    waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return frame < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ? 1 : 0;
}
