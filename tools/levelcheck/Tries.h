#pragma once
// One try of a tap, as the route search and the difficulty measure both run it: in a forked copy
// of the running game, tap (or not), play on to the next place a tap acts, and say how it ended.
// The Try is plain data so it crosses a pipe from the forked child.

#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "tools/levelcheck/LevelProbe.h"

namespace levelcheck {

constexpr int kFps = 60;

struct Try {
    enum Kind : int { Landed, Won, Died, Stuck };
    int k = 0;  ///< frames after the decision at which it tapped; -1 = no tap
    int kind = Stuck;
    int object = -1;
    uint64_t rosesLeft = 0;
    int rosesTaken = 0;
    int stars = 0;
    int cause = 0;
    int timerStart = 0;  ///< the tap started a timer instead of launching
    long stopFrame = 0;  ///< level frame of the next decision or of the end
};

/// Runs `probe` on until the next decision after a tap (or, with `tapped` false, after any
/// landing), or until the level ends, and says how. `before` is the state the tap was given in;
/// after `horizon` seconds the try is Stuck.
[[nodiscard]] Try runToStop(LevelProbe& probe, int stage, bool tapped, const ProbeState& before,
                            double horizon);

/// In a fork of this process: taps `probe` now (when `tap`), runs to the stop and returns how it
/// ended; Stuck when the fork fails.
[[nodiscard]] Try forkTry(LevelProbe& probe, int stage, bool tap, double horizon);

/// Frames worth scanning from a decision: a little over one turn of the ride, between 1.5 and
/// 6 seconds (a started timer runs out after 3 s, a TNT blows after 4 s).
[[nodiscard]] int scanFrames(const ProbeState& st);

/// Same end for grouping tap frames into a window: the same place reached with the same roses.
[[nodiscard]] bool sameEnd(const Try& a, const Try& b);

/// A tap that only starts a timer is not timed: any moment of the fast turn starts it.
[[nodiscard]] inline bool isTimerStart(const Try& t) {
    return t.kind == Try::Landed && t.timerStart;
}

/// Whole writes and reads on a pipe (retrying short transfers and EINTR); false on failure.
bool writeAll(int fd, const void* data, size_t n);
bool readAll(int fd, void* data, size_t n);

/// Runs `f()` in a fork of this process and returns what it returned (plain data: it crosses
/// a pipe); `failed` when the fork or the pipe fails.
template <class T, class F>
[[nodiscard]] T inChild(F&& f, T failed) {
    int p[2];
    if (::pipe(p) != 0) return failed;
    const pid_t c = ::fork();
    if (c == 0) {
        ::close(p[0]);
        const T r = f();
        writeAll(p[1], &r, sizeof r);
        _exit(0);
    }
    ::close(p[1]);
    T t = failed;
    if (c > 0 && !readAll(p[0], &t, sizeof t)) t = failed;
    ::close(p[0]);
    if (c > 0) ::waitpid(c, nullptr, 0);
    return t;
}

}  // namespace levelcheck
