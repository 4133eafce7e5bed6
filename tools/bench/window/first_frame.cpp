// Time from starting a program to its first frame on screen, for two programs run in turns.
// A program says it has presented its first frame by writing a line holding "first frame
// presented" (the game logs it; bench_bare_start prints it); the time runs from the fork to
// that line. What the program does after that (closing its window, its sound, its save) is
// not counted — a whole-process timer would count it.
//
//   xvfb-run -a bench_first_frame 21 'vmqotl --window 540x304 --run-for 0.0001 --data-dir D'
//                                     'bench_bare_start res/image/start/bg_main.png'
//   (one command line; the commands are the second and third arguments)
//
// Prints each program's fastest, median and slowest start and the ratio of the medians.
// Commands are run by /bin/sh. A measuring tool: the figures depend on the machine.

#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kMarker = "first frame presented";
constexpr double kTimeoutMs = 30000;

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

/// Runs `command` once; the milliseconds from the fork to its marker line, or nothing (it
/// ended without one, failed, or took longer than kTimeoutMs).
std::optional<double> timeToFirstFrame(const std::string& command) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::optional<double> seen;
    std::string pending;
    char buffer[4096];
    while (!seen) {
        pollfd ready{out[0], POLLIN, 0};
        const int left = static_cast<int>(kTimeoutMs - (nowMs() - start));
        if (left <= 0 || poll(&ready, 1, left) <= 0) break;
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<size_t>(n));
        if (pending.find(kMarker) != std::string::npos) seen = nowMs() - start;
        // Keep only what a marker split over two reads can need.
        if (pending.size() > kMarker.size()) pending.erase(0, pending.size() - kMarker.size());
    }
    if (!seen) kill(child, SIGKILL);
    // Drain the rest so the program is never blocked on a full pipe, then reap it.
    while (read(out[0], buffer, sizeof buffer) > 0) {
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return seen;
}

struct Spread {
    double fastest = 0;
    double median = 0;
    double slowest = 0;
};

Spread spreadOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 0;
    if (argc == 4) std::from_chars(argv[1], argv[1] + std::string_view(argv[1]).size(), runs);
    if (argc != 4 || runs < 1) {
        fmt::print(stderr, "usage: {} RUNS 'COMMAND A' 'COMMAND B'\n", argv[0]);
        return 2;
    }
    const std::string commands[2] = {argv[2], argv[3]};
    std::vector<double> times[2];
    for (int run = 0; run < runs; ++run) {
        // In turns, B first every other run, so a slow spell of the machine falls on both.
        for (int k = 0; k < 2; ++k) {
            const int which = (run % 2 == 0) ? k : 1 - k;
            const std::optional<double> ms = timeToFirstFrame(commands[which]);
            if (!ms) {
                fmt::print(stderr, "{}: no \"{}\" line, or it failed\n", commands[which], kMarker);
                return 1;
            }
            times[which].push_back(*ms);
        }
    }
    const Spread a = spreadOf(times[0]);
    const Spread b = spreadOf(times[1]);
    fmt::print("start to first frame, {} runs each (fastest / median / slowest):\n", runs);
    fmt::print("  A {:6.1f} {:6.1f} {:6.1f} ms  {}\n", a.fastest, a.median, a.slowest, commands[0]);
    fmt::print("  B {:6.1f} {:6.1f} {:6.1f} ms  {}\n", b.fastest, b.median, b.slowest, commands[1]);
    fmt::print("  A/B median {:.3f}\n", a.median / b.median);
    return 0;
}
