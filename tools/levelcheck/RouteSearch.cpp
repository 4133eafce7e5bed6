/*
 * Finds a tap route that wins a level with three stars, replays routes with a given seed and
 * measures how far each tap may be off. The calling process keeps the queue of open decisions and
 * the best route, while each LevelProbe is built in a fork that sends plain data back through a
 * pipe. searchLevel takes a Node from the queue, explore has a child replay its taps and try the
 * next one, and the Tries that come back become new Nodes or a finished Route.
 */
#include "tools/levelcheck/RouteSearch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <queue>
#include <tuple>

#include <fmt/format.h>

#include "engine/testing/HeadlessApp.h"
#include "level/GameFunc.h"
#include "tools/levelcheck/LevelProbe.h"
#include "tools/levelcheck/Tries.h"

using namespace levelcheck;

namespace {

/// A decision to explore: the route so far and the frame at which the decision stands.
struct Node {
    std::vector<RouteTap> taps;
    long ready = 0;  ///< 0 for the first decision of the level
    // Narrowest timed window so far, in frames; the huge start value lets std::min take the first
    // real width.
    int minWindow = 1 << 30;
    int rosesTaken = 0;
    int depth() const { return static_cast<int>(taps.size()); }
};

/// Builds the level and plays `taps` up to the decision at `ready` (or the first decision).
LevelProbe replayTo(vmq::testing::HeadlessApp& app, int stage, long seed,
                    const std::vector<RouteTap>& taps, long ready) {
    LevelProbe probe(app, stage, seed);
    size_t next = 0;
    // Five minutes of level time, for a replay that reaches neither a decision nor an end.
    const long cap = 60L * kFps * 5;
    while (probe.frame() < cap) {
        // Decisions passed while taps are still due do not count. `ready` matters when a blast or
        // belt carried the character on without a new tap: the replay must not stop at the
        // decision before that.
        if (next >= taps.size() && probe.frame() >= ready && probe.state().decision) break;
        if (probe.state().result != LevelResult::Playing) break;
        if (next < taps.size() && probe.frame() == taps[next].frame) {
            probe.tap();
            ++next;
        } else {
            probe.step();
        }
    }
    return probe;
}

/// Tap times are tried every kStride frames: a window of kStride frames or more (50 ms, under
/// the shortest window allowed) is always seen; the final route's windows are measured frame
/// by frame.
constexpr int kStride = 3;

/// In a forked child: explores the decision of `node`, writing the decision's frame and then
/// one Try per candidate to `fd`.
[[noreturn]] void exploreChild(vmq::testing::HeadlessApp& app, int stage, const Node& node,
                               const SearchOptions& opt, int fd) {
    LevelProbe probe = replayTo(app, stage, opt.seed, node.taps, node.ready);
    const ProbeState at = probe.state();
    // -1 tells explore that the level ended or the replay ran out before a decision; no Try
    // follows then.
    long ready = at.decision ? probe.frame() : -1;
    writeAll(fd, &ready, sizeof ready);
    if (ready < 0) _exit(0);
    const int scan = scanFrames(at);
    int pipefd[2];
    // The round for k = -1 does not step the probe, so it and k = 0 both start at frame `ready`;
    // after that, round k stands at ready + k. With kStride 3, taps are tried at k = 0, 3, 6 and
    // so on.
    for (int k = -1; k < scan; ++k) {
        if (k >= 0 && !probe.state().decision) break;
        if (k >= 0 && k % kStride != 0) {
            probe.step();
            continue;
        }
        // Each try gets its own fork because a tap cannot be taken back, and this probe must stay
        // untapped to step on to the next frame.
        if (::pipe(pipefd) != 0) _exit(2);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipefd[0]);
            const ProbeState before = probe.state();
            if (k >= 0) probe.tap();
            // Without a tap only a blast or a belt moves the character on, within 6 s.
            Try t = runToStop(probe, stage, k >= 0, before, k >= 0 ? opt.horizon : 6.0);
            t.k = k;
            writeAll(pipefd[1], &t, sizeof t);
            _exit(0);
        }
        ::close(pipefd[1]);
        Try t;
        const bool ok = pid > 0 && readAll(pipefd[0], &t, sizeof t);
        ::close(pipefd[0]);
        if (pid > 0) ::waitpid(pid, nullptr, 0);
        // A try whose fork failed or died is left out; the gap in k then splits the run when
        // searchLevel groups equal ends.
        if (ok) writeAll(fd, &t, sizeof t);
        if (k >= 0) probe.step();
    }
    _exit(0);
}

/// Runs exploreChild in a fork and collects what it found.
bool explore(vmq::testing::HeadlessApp& app, int stage, const Node& node, const SearchOptions& opt,
             long& ready, std::vector<Try>& tries) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::close(fds[0]);
        exploreChild(app, stage, node, opt, fds[1]);
    }
    ::close(fds[1]);
    // Read first, wait later: a child with more Tries than the pipe holds would block in write and
    // never exit. The loop below ends at end of file, which needs this process's own write end
    // closed.
    bool ok = readAll(fds[0], &ready, sizeof ready);
    Try t;
    while (ok && readAll(fds[0], &t, sizeof t)) tries.push_back(t);
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    return ok && ready >= 0;
}

}  // namespace

// The search goes on after the first three-star win, since another route of about the same length
// may have wider windows. Windows found here are multiples of kStride; measureWindows gives the
// exact ones.
LevelVerdict searchLevel(vmq::testing::HeadlessApp& app, int stage, const SearchOptions& opt) {
    LevelVerdict v;
    v.stage = stage;
    {
        // Counts come from a throw-away build in a fork, so this process stays pristine.
        int fds[2];
        if (::pipe(fds) == 0) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                LevelProbe probe(app, stage, opt.seed);
                int counts[2] = {probe.roseCount(), probe.randomRingCount()};
                writeAll(fds[1], counts, sizeof counts);
                _exit(0);
            }
            ::close(fds[1]);
            int counts[2] = {0, 0};
            if (pid > 0 && readAll(fds[0], counts, sizeof counts)) {
                v.rosesTotal = counts[0];
                v.randomRings = counts[1];
            }
            ::close(fds[0]);
            if (pid > 0) ::waitpid(pid, nullptr, 0);
        }
    }
    if (v.rosesTotal == 0) {
        v.note = "the level has no rose, so no win can give three stars";
        return v;
    }

    // Breadth first: fewer taps first, then more roses, then wider windows.
    const auto worse = [](const Node& a, const Node& b) {
        // std::priority_queue puts the largest element on top, so true means that a is explored
        // after b. At equal taps, 2 roses with a window of 9 go before 1 rose with 30.
        return std::make_tuple(a.depth(), -a.rosesTaken, -a.minWindow) >
               std::make_tuple(b.depth(), -b.rosesTaken, -b.minWindow);
    };
    std::priority_queue<Node, std::vector<Node>, decltype(worse)> open(worse);
    open.push(Node{});
    // Each place (object, roses left, kind of arrival) is explored again only when a later way
    // there has clearly wider windows, at most three times.
    std::map<std::tuple<int, uint64_t, int, long>, std::pair<int, int>> seen;
    // The kind of arrival is 0 for a timed tap, 1 for a started timer, 2 for no tap; the last
    // number tells starting points of a timer apart. If a place was first reached with a window of
    // 12, a later 14 is refused and a 15 let in, which raises the bar to 15. After three
    // admissions the place stays closed.
    const auto admit = [&seen](const std::tuple<int, uint64_t, int, long>& key, int minWindow) {
        auto it = seen.find(key);
        if (it == seen.end()) {
            seen[key] = {minWindow, 1};
            return true;
        }
        if (it->second.second >= 3 || minWindow <= it->second.first + 2) return false;
        it->second = {minWindow, it->second.second + 1};
        return true;
    };
    std::optional<Route> best;
    int bestDepth = 1 << 30;
    while (!open.empty() && v.explored < opt.maxNodes) {
        Node node = open.top();
        open.pop();
        // A slightly longer route may have wider windows: with bestDepth 5, a Node of 6 taps is
        // still explored, one of 7 is not. Nodes skipped here do not count towards maxNodes.
        if (node.depth() > bestDepth + 1 || node.depth() >= opt.maxDepth) continue;
        // Comes back as the frame at which the decision was found; the k of each Try counts from
        // there.
        long ready = 0;
        std::vector<Try> tries;
        ++v.explored;
        if (!explore(app, stage, node, opt, ready, tries)) continue;
        // The no-tap try: a TNT blast or a belt's drop-off carries the route on by itself.
        for (const Try& t : tries) {
            if (t.k != -1) continue;
            if (t.kind == Try::Won && t.stars == 3) {
                Route r{stage, node.taps, t.stopFrame};
                if (!best || r.narrowest() > best->narrowest()) best = r, bestDepth = node.depth();
            } else if (t.kind == Try::Landed) {
                const auto key = std::make_tuple(t.object, t.rosesLeft, 2, 0L);
                if (admit(key, node.minWindow)) {
                    Node child = node;
                    child.ready = t.stopFrame;
                    child.rosesTaken = t.rosesTaken;
                    open.push(child);
                }
            }
        }
        // The taps, grouped into runs of consecutive frames that end the same way.
        std::vector<Try> taps;
        for (const Try& t : tries)
            if (t.k >= 0) taps.push_back(t);
        if (opt.trace) {
            fmt::print(stderr, "level {} decision at frame {} after {} taps ({} roses):\n", stage,
                       ready, node.depth(), node.rosesTaken);
            for (size_t i = 0; i < tries.size();) {
                size_t j = i;
                while (j + 1 < tries.size() && tries[j + 1].k >= 0 && tries[i].k >= 0 &&
                       sameEnd(tries[j + 1], tries[i]))
                    ++j;
                const Try& t = tries[i];
                const char* kinds[] = {"lands on", "wins", "dies", "stuck"};
                fmt::print(stderr, "  k {:4}..{:4}: {} {} roses {} {}{}\n", tries[i].k, tries[j].k,
                           kinds[t.kind], t.object, t.rosesTaken,
                           t.kind == Try::Died ? causeName(static_cast<DeathCause>(t.cause)) : "",
                           t.kind == Try::Won ? fmt::format(" stars {}", t.stars) : "");
                i = j + 1;
            }
        }
        // Held back until the whole scan is grouped, so that the widest reaches admit first. If
        // two runs land alike with 6 and 18 frames, 18 goes in and 6 is refused; in scan order
        // both could use up an admission.
        std::vector<std::pair<std::tuple<int, uint64_t, int, long>, Node>> landings;
        for (size_t i = 0; i < taps.size();) {
            size_t j = i;
            while (j + 1 < taps.size() && taps[j + 1].k == taps[j].k + kStride &&
                   sameEnd(taps[j + 1], taps[i]))
                ++j;
            // Each sample stands for kStride frames: samples at k = 12, 15 and 18 give a width of
            // 9 and a tap at 15. Of two middle samples the earlier is taken.
            const int width = static_cast<int>(j - i + 1) * kStride;
            const Try& mid = taps[(i + j) / 2];
            if (mid.kind == Try::Won && mid.stars == 3) {
                Node done = node;
                done.taps.push_back({ready + mid.k, width});
                Route r{stage, done.taps, mid.stopFrame};
                const int nr = r.narrowest();
                if (!best || nr > best->narrowest() ||
                    (nr == best->narrowest() && r.taps.size() < best->taps.size())) {
                    best = r;
                    bestDepth = std::min(bestDepth, done.depth());
                }
            } else if (mid.kind == Try::Landed && mid.timerStart) {
                // A started timer: where it was started decides where the slowed ride goes,
                // so keep several starting points of the run.
                for (size_t s = i; s <= j; s += 4) {
                    // Picks lie 12 frames apart, and their ordinal is part of the key so that they
                    // do not shut each other out: a run of 10 samples offers samples 0, 4 and 8 as
                    // 0, 1 and 2.
                    const Try& pick = taps[s];
                    const auto key = std::make_tuple(pick.object, pick.rosesLeft, 1,
                                                     static_cast<long>((s - i) / 4));
                    if (!admit(key, node.minWindow)) continue;
                    Node child = node;
                    // Window -1 keeps this tap out of narrowest(), and the child's minWindow stays
                    // as it was.
                    child.taps.push_back({ready + pick.k, -1});
                    child.ready = pick.stopFrame;
                    child.rosesTaken = pick.rosesTaken;
                    open.push(child);
                }
            } else if (mid.kind == Try::Landed) {
                Node child = node;
                child.taps.push_back({ready + mid.k, width});
                child.ready = mid.stopFrame;
                child.minWindow = std::min(node.minWindow, width);
                child.rosesTaken = mid.rosesTaken;
                landings.push_back({std::make_tuple(mid.object, mid.rosesLeft, 0, 0L), child});
            }
            i = j + 1;
        }
        std::stable_sort(landings.begin(), landings.end(), [](const auto& a, const auto& b) {
            return a.second.minWindow > b.second.minWindow;
        });
        for (auto& [key, child] : landings)
            if (admit(key, child.minWindow)) open.push(std::move(child));
    }
    if (!best) {
        v.note = fmt::format("no three-star route within {} decisions", v.explored);
        return v;
    }
    v.solved = true;
    v.route = *best;
    v.roses = v.rosesTotal;
    if (v.randomRings > 0) {
        v.seedWins = 0;
        for (int s = 1; s <= opt.seedsForRandom; ++s) {
            // A copy, because replayRoute overwrites the length of the route it is given.
            Route r = v.route;
            int g = 0, n = 0;
            std::string why;
            if (replayRoute(app, r, s, opt, g, n, why)) ++v.seedWins;
        }
    }
    return v;
}

// Plays the route in a fork up to the end of the level or a cap. The roses are set on a loss too,
// the route's length on any win, even one with fewer than three stars; if the fork sends nothing
// back, neither changes.
bool replayRoute(vmq::testing::HeadlessApp& app, Route& route, long seed, const SearchOptions& opt,
                 int& roses, int& rosesTotal, std::string& why) {
    (void)opt;
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        LevelProbe probe(app, route.stage, seed);
        size_t next = 0;
        const long last = route.taps.empty() ? 0 : route.taps.back().frame;
        // 30 s beyond the later of the known length and the last tap; a route from Route::read has
        // length 0, so the last tap has to count too.
        const long cap = std::max(route.length, last) + 30L * kFps;
        while (probe.frame() < cap && probe.state().result == LevelResult::Playing) {
            if (next < route.taps.size() && probe.frame() == route.taps[next].frame) {
                probe.tap();
                ++next;
            } else {
                probe.step();
            }
        }
        const ProbeState st = probe.state();
        // The indexes used after the read depend on this order. Stages count from 1, the stars
        // array from 0.
        long out[6] = {st.result == LevelResult::Won ? 1 : 0,
                       probe.level().state().stars[static_cast<size_t>(route.stage - 1)],
                       st.rosesTaken,
                       probe.roseCount(),
                       probe.frame(),
                       static_cast<long>(st.cause)};
        writeAll(fds[1], out, sizeof out);
        _exit(0);
    }
    ::close(fds[1]);
    long out[6] = {0, 0, 0, 0, 0, 0};
    const bool ok = pid > 0 && readAll(fds[0], out, sizeof out);
    ::close(fds[0]);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    if (!ok) {
        why = "the replay crashed";
        return false;
    }
    roses = static_cast<int>(out[2]);
    rosesTotal = static_cast<int>(out[3]);
    if (out[0] != 1) {
        const std::string_view cause = causeName(static_cast<DeathCause>(out[5]));
        why = cause.empty() ? std::string("still playing when the replay ended")
                            : fmt::format("died ({})", cause);
        return false;
    }
    route.length = out[4];
    if (out[1] != 3) {
        why = fmt::format("won with {} stars (roses {}/{})", out[1], out[2], out[3]);
        return false;
    }
    return true;
}

namespace {

/// Replays `prefix`, then tries a tap at each of `offsets` (ascending) frames from `at`, each in
/// a fork; the Try for each offset (Stuck where no tap was possible).
std::vector<Try> triesAround(vmq::testing::HeadlessApp& app, int stage, long seed,
                             const std::vector<RouteTap>& prefix, long at,
                             const std::vector<int>& offsets, const SearchOptions& opt) {
    std::vector<Try> out(offsets.size());
    if (offsets.empty()) return out;
    int fds[2];
    if (::pipe(fds) != 0) return out;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        LevelProbe probe(app, stage, seed);
        size_t next = 0;
        // The probe only goes forward, hence the ascending offsets. The prefix must lie wholly
        // before the first one, which measureWindows ensures with `earliest`.
        const long from = at + offsets.front();
        while (probe.frame() < from) {
            if (next < prefix.size() && probe.frame() == prefix[next].frame) {
                probe.tap();
                ++next;
            } else {
                probe.step();
            }
        }
        for (size_t i = 0; i < offsets.size(); ++i) {
            while (probe.frame() < at + offsets[i]) probe.step();
            Try t;
            if (probe.state().decision) t = forkTry(probe, stage, true, opt.horizon);
            t.k = offsets[i];
            writeAll(fds[1], &t, sizeof t);
        }
        _exit(0);
    }
    ::close(fds[1]);
    for (Try& t : out)
        if (!readAll(fds[0], &t, sizeof t)) break;
    ::close(fds[0]);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    return out;
}

}  // namespace

// For each tap the ones before it are replayed, a coarse pass looks every kStride frames and a
// fine pass finds the edges. Only windows are written, so the replayed frames stay the same
// throughout.
void measureWindows(vmq::testing::HeadlessApp& app, Route& route, long seed,
                    const SearchOptions& opt) {
    constexpr int kReach = 45;  // frames looked at on each side of a tap
    for (size_t i = 0; i < route.taps.size(); ++i) {
        const long at = route.taps[i].frame;
        const std::vector<RouteTap> prefix(route.taps.begin(),
                                           route.taps.begin() + static_cast<long>(i));
        // A tap may move back only to the frame after the previous tap, so the replayed taps keep
        // their order.
        const long earliest = prefix.empty() ? 1 : prefix.back().frame + 1;
        std::vector<int> coarse;
        // Runs -45, -42 and so on up to 45. kReach must be a multiple of kStride, otherwise offset
        // 0, the route's own tap, would not be sampled and its window not measured.
        for (int k = -kReach; k <= kReach; k += kStride)
            if (at + k >= earliest) coarse.push_back(k);
        const std::vector<Try> c = triesAround(app, route.stage, seed, prefix, at, coarse, opt);
        const auto zero = std::find(coarse.begin(), coarse.end(), 0);
        if (zero == coarse.end()) continue;
        const size_t z = static_cast<size_t>(zero - coarse.begin());
        // How the route's own tap ends; the window is the unbroken run of offsets around it that
        // end the same.
        const Try ref = c[z];
        if (isTimerStart(ref)) {
            route.taps[i].window = -1;
            continue;
        }
        size_t lo = z, hi = z;
        while (lo > 0 && sameEnd(c[lo - 1], ref)) --lo;
        while (hi + 1 < c.size() && sameEnd(c[hi + 1], ref)) ++hi;
        // The edges lie within a stride of the outermost samples: try those frames one by one.
        std::vector<int> fine;
        // The left edge is not followed past -45, while the right one may reach 47, so a window
        // comes out at 93 frames (1550 ms) at most.
        for (int d = kStride - 1; d >= 1; --d)
            if (lo > 0 || coarse[lo] - d >= -kReach) fine.push_back(coarse[lo] - d);
        for (int d = 1; d < kStride; ++d) fine.push_back(coarse[hi] + d);
        std::sort(fine.begin(), fine.end());
        fine.erase(
            std::remove_if(fine.begin(), fine.end(), [&](int k) { return at + k < earliest; }),
            fine.end());
        const std::vector<Try> f = triesAround(app, route.stage, seed, prefix, at, fine, opt);
        int first = coarse[lo], last = coarse[hi];
        // Stops at the first frame that ends otherwise, so the window has no gap. If the coarse
        // samples from -6 to 9 agree, and of the fine ones -8, -7, 10 and 11 only -7 does, the
        // window runs from -7 to 9: 17 frames or 283 ms.
        for (int d = 1; d < kStride; ++d) {
            const auto it = std::find(fine.begin(), fine.end(), coarse[lo] - d);
            if (it == fine.end() || !sameEnd(f[static_cast<size_t>(it - fine.begin())], ref)) break;
            first = coarse[lo] - d;
        }
        for (int d = 1; d < kStride; ++d) {
            const auto it = std::find(fine.begin(), fine.end(), coarse[hi] + d);
            if (it == fine.end() || !sameEnd(f[static_cast<size_t>(it - fine.begin())], ref)) break;
            last = coarse[hi] + d;
        }
        route.taps[i].window = last - first + 1;
    }
}
