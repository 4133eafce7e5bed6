/*
 * Plays a level on from one decision to the next and reports how that went as a Try. runToStop
 * steps the probe it is given, forkTry does the same in a fork and gets the Try back through a
 * pipe, and sameEnd then tells which Tries belong to one window.
 */
#include "tools/levelcheck/Tries.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "level/GameFunc.h"

namespace levelcheck {

bool writeAll(int fd, const void* data, size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool readAll(int fd, void* data, size_t n) {
    char* p = static_cast<char*>(data);
    while (n > 0) {
        const ssize_t r = ::read(fd, p, n);
        if (r < 0 && errno == EINTR) continue;
        // End of file counts as failure too, so a child that died early gives false; explore ends
        // its read loop on this.
        if (r <= 0) return false;
        p += r;
        n -= static_cast<size_t>(r);
    }
    return true;
}

Try runToStop(LevelProbe& probe, int stage, bool tapped, const ProbeState& before, double horizon) {
    Try t;
    bool sawFlying = false;
    const long limit = probe.frame() + static_cast<long>(horizon * kFps);
    bool first = true;
    while (probe.frame() < limit) {
        const ProbeState st = probe.state();
        if (st.result != LevelResult::Playing) {
            t.kind = st.result == LevelResult::Won ? Try::Won : Try::Died;
            t.cause = static_cast<int>(st.cause);
            t.rosesLeft = st.rosesLeft;
            t.rosesTaken = st.rosesTaken;
            t.stars = probe.level().state().stars[static_cast<size_t>(stage - 1)];
            t.stopFrame = probe.frame();
            return t;
        }
        if (st.flying) sawFlying = true;
        // Checked only on the first look after the tap: the timer was idle in `before`, and now
        // runs while the character still stands.
        const bool timerStarted =
            tapped && first && !sawFlying && before.timerIdle && !st.timerIdle && st.decision;
        // Without a tap the probe already stands at a decision; having flown tells a landing from
        // that one.
        if (st.decision && (sawFlying || timerStarted)) {
            t.kind = Try::Landed;
            t.object = st.object;
            t.rosesLeft = st.rosesLeft;
            t.rosesTaken = st.rosesTaken;
            t.timerStart = timerStarted ? 1 : 0;
            t.stopFrame = probe.frame();
            return t;
        }
        first = false;
        probe.step();
    }
    t.kind = Try::Stuck;
    t.stopFrame = probe.frame();
    return t;
}

Try forkTry(LevelProbe& probe, int stage, bool tap, double horizon) {
    return inChild(
        [&] {
            const ProbeState before = probe.state();
            if (tap) probe.tap();
            return runToStop(probe, stage, tap, before, horizon);
        },
        Try{});
}

int scanFrames(const ProbeState& st) {
    double turn = st.rideStep > 0 ? 360.0 / static_cast<double>(st.rideStep) * 0.01 : 4.0;
    if (st.timerIdle) turn = 1.0;
    // A rideStep of 2 gives 1.8 s a turn, scanned for 2.07 s or 124 frames; an idle timer gives
    // 1.15 s, raised to 1.5 s or 90 frames.
    return static_cast<int>(std::clamp(turn * 1.15, 1.5, 6.0) * kFps);
}

// Neither the cause of a death nor the stopFrame is compared, so ends that differ only there fall
// into one window.
bool sameEnd(const Try& a, const Try& b) {
    return a.kind == b.kind && a.object == b.object && a.rosesLeft == b.rosesLeft &&
           a.timerStart == b.timerStart && (a.kind != Try::Won || a.stars == b.stars);
}

}  // namespace levelcheck
