#include "tools/levelcheck/Difficulty.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <new>
#include <optional>

#include "engine/testing/HeadlessApp.h"
#include "proof/SplitMix.h"
#include "tools/levelcheck/LevelProbe.h"
#include "tools/levelcheck/Tries.h"

using namespace levelcheck;

namespace {

/// One place of the plan: where the character stands, and what the route does from there.
struct PlanStep {
    int object = -1;
    uint64_t rosesLeft = 0;
    bool wait = false;   ///< the route does not tap here: a blast or a belt carries it on
    int offset = 0;      ///< frames from the landing to the route's tap
    float rotation = 0;  ///< the character's direction at the route's tap
    Try end;             ///< how the route's tap (or wait) ended
};

/// Tries that reached three stars and that won at all. Plain data for the pipes.
struct Tally {
    long threeStars = 0;
    long wins = 0;
    long windows = 0;
};

/// A window found once for a plan step, relative to the frame the character faces the route's
/// launch direction: later landings on that step try its edges first.
struct Prediction {
    int valid = 0;
    int lo = 0;
    int hi = 0;
};

constexpr int kMaxPlan = 32;
constexpr int kMaxLandings = 24;  ///< a try that lands this often without winning is lost
constexpr int kStride = 3;        ///< the window is walked every 3 frames, its edges frame by frame
constexpr long kCheckedTries = 5;  ///< landings with fewer tries take a known window on trust

using Rng = proof::SplitMix;

uint64_t mix(uint64_t a, uint64_t b) {
    return Rng{a * 0x100000001B3ull ^ b}.next();
}

/// Degrees between two directions.
float turnBetween(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

/// Steps `probe` (at a landing) on until the character faces the way `step`'s tap launched, at
/// most `limit` frames; a ride that does not turn waits the route's own offset. Frames stepped.
int stepToAim(LevelProbe& probe, const PlanStep& step, int limit) {
    const ProbeState at = probe.state();
    if (at.rideStep <= 0 || at.timerIdle) {
        for (int k = 0; k < step.offset; ++k) probe.step();
        return step.offset;
    }
    // The ride turns rideStep degrees per 0.01 s: within half a frame's turn is facing it.
    const float half = at.rideStep * 100.0f / kFps / 2.0f + 0.01f;
    for (int k = 0; k < limit; ++k) {
        const ProbeState st = probe.state();
        if (!st.decision) return -1;
        if (turnBetween(st.rotation, step.rotation) <= half) return k;
        probe.step();
    }
    return -1;
}

/// Runs `f` on a forked copy of `probe` and returns its Tally.
template <typename F>
Tally inFork(F&& f, LevelProbe& probe) {
    return inChild([&] { return f(probe); }, Tally{});
}

/// A forked copy of the game standing at a landing that walks forward on request: asked for
/// frame k (never one it has passed), it steps there and runs `handle` on a fork of itself. The
/// steps to each frame are taken once, however many tries are asked on the way.
class Walker {
  public:
    template <typename F>
    Walker(LevelProbe& probe, F handle) {
        if (::pipe(ask_) != 0) return;
        if (::pipe(answer_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ask_[1]);
            ::close(answer_[0]);
            int at = 0;
            int k = 0;
            while (readAll(ask_[0], &k, sizeof k)) {
                Tally t;
                t.windows = -1;
                if (k >= at) {
                    for (; at < k; ++at) probe.step();
                    t = inFork([&](LevelProbe& p) { return handle(p, k); }, probe);
                }
                writeAll(answer_[1], &t, sizeof t);
            }
            _exit(0);
        }
        ::close(ask_[0]);
        ::close(answer_[1]);
    }
    Walker(const Walker&) = delete;
    Walker& operator=(const Walker&) = delete;
    ~Walker() {
        ::close(ask_[1]);
        ::close(answer_[0]);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    /// The Tally of the try at frame `k` after the landing.
    Tally at(int k) {
        Tally t;
        if (pid_ > 0 && writeAll(ask_[1], &k, sizeof k)) readAll(answer_[0], &t, sizeof t);
        return t;
    }

  private:
    int ask_[2] = {-1, -1};
    int answer_[2] = {-1, -1};
    pid_t pid_ = -1;
};

class Player {
  public:
    /// `predictions`: two per plan step (three stars still aimed at, or not), shared by every
    /// fork of the measure.
    Player(int stage, const std::vector<PlanStep>& plan, double sigmaFrames,
           const DifficultyOptions& opt, Prediction* predictions)
        : stage_(stage), plan_(plan), sigma_(sigmaFrames), opt_(opt), predictions_(predictions) {}

    /// From a landing on plan step `j` (the probe stands there), plays `n` tries on.
    Tally play(LevelProbe& probe, int j, bool strict, long n, uint64_t seed, int landings) {
        Tally out;
        if (landings > kMaxLandings) return out;
        const PlanStep& step = plan_[static_cast<size_t>(j)];
        if (step.wait) {
            const Try t = runToStop(probe, stage_, false, probe.state(), 6.0);
            return onEnd(probe, t, j, strict, n, seed, landings);
        }
        const std::optional<std::pair<int, int>> w = window(probe, j, strict, n);
        out.windows = 1;
        if (!w) return out;
        const double middle = (w->first + w->second) / 2.0;
        Rng rng{seed};
        std::map<int, long> drawn;  // tap frame after the landing -> tries that drew it
        for (long i = 0; i < n; ++i) {
            const long k = std::lround(middle + sigma_ * rng.normal());
            // A tap before the landing does nothing; the player taps again at once.
            ++drawn[static_cast<int>(std::max(0L, k))];
        }
        Walker walker(probe, [&](LevelProbe& p, int k) {
            const long count = drawn[k];
            const ProbeState before = p.state();
            const bool tap = before.decision;
            if (tap) p.tap();
            const Try r = runToStop(p, stage_, tap, before, opt_.horizon);
            return onEnd(p, r, j, strict, count, mix(seed, static_cast<uint64_t>(k) + 1), landings);
        });
        for (const auto& [k, count] : drawn) {
            const Tally t = walker.at(k);
            out.threeStars += t.threeStars;
            out.wins += t.wins;
            out.windows += t.windows;
        }
        return out;
    }

  private:
    /// The plan step a landing stands on: the first later step at the same place, else any.
    std::optional<int> stepAt(const Try& t, int from, bool strict) const {
        const auto same = [&](const PlanStep& s) {
            return s.object == t.object && (!strict || s.rosesLeft == t.rosesLeft);
        };
        for (size_t i = static_cast<size_t>(from) + 1; i < plan_.size(); ++i)
            if (same(plan_[i])) return static_cast<int>(i);
        for (size_t i = 0; i < plan_.size(); ++i)
            if (same(plan_[i])) return static_cast<int>(i);
        return std::nullopt;
    }

    Tally onEnd(LevelProbe& probe, const Try& t, int j, bool strict, long n, uint64_t seed,
                int landings) {
        Tally out;
        if (t.kind == Try::Won) {
            out.wins = n;
            out.threeStars = t.stars == 3 ? n : 0;
            return out;
        }
        if (t.kind != Try::Landed) return out;
        // A landing with other roses than the plan's has lost three stars: the player goes on
        // for the goal alone.
        std::optional<int> next = strict ? stepAt(t, j, true) : std::nullopt;
        bool keep = strict && next.has_value();
        if (!next) next = stepAt(t, j, false);
        if (!next) return out;  // a place the route never stands on: the player is lost
        return play(probe, *next, keep, n, seed, landings + 1);
    }

    /// Whether a tap `k` frames after the landing (probe at the landing) reaches what plan step
    /// `j` aims at. Played in a fork.
    bool hits(LevelProbe& probe, int j, bool strict, int k) {
        const Tally t = inFork(
            [&](LevelProbe& p) {
                for (int f = 0; f < k; ++f) p.step();
                return hitNow(p, j, strict);
            },
            probe);
        return t.wins == 1;
    }

    /// Whether a tap now reaches what plan step `j` aims at (wins = 1). Steps `probe`.
    Tally hitNow(LevelProbe& p, int j, bool strict) {
        Tally r;
        if (!p.state().decision) return r;
        const ProbeState before = p.state();
        p.tap();
        const Try got = runToStop(p, stage_, true, before, opt_.horizon);
        r.wins = reaches(p, got, j, strict) ? 1 : 0;
        return r;
    }

    /// Whether `got` is what step `j`'s tap aims at. A landing the route then waits on counts
    /// only when the blast or belt carries the character on to the plan's next place; a started
    /// timer only when the next tap, aimed as the route aims it, then reaches its place (where a
    /// timer is started decides where the slowed ride goes). May step `probe` (a fork's).
    bool reaches(LevelProbe& probe, const Try& got, int j, bool strict) {
        const Try& want = plan_[static_cast<size_t>(j)].end;
        if (want.kind == Try::Won) return got.kind == Try::Won && (!strict || got.stars == 3);
        if (got.kind != Try::Landed || got.object != want.object ||
            got.timerStart != want.timerStart)
            return false;
        if (strict && got.rosesLeft != want.rosesLeft) return false;
        if (static_cast<size_t>(j) + 1 >= plan_.size()) return true;
        const PlanStep& next = plan_[static_cast<size_t>(j) + 1];
        if (next.wait) {
            // Where a blast or a belt then carries the character depends on when it landed:
            // the tap counts only when that ride still reaches the plan's place after it.
            const Try then = runToStop(probe, stage_, false, probe.state(), 6.0);
            return reaches(probe, then, j + 1, strict);
        }
        if (!want.timerStart) return true;
        if (stepToAim(probe, next, scanFrames(probe.state())) < 0) return false;
        const ProbeState before = probe.state();
        probe.tap();
        const Try then = runToStop(probe, stage_, true, before, opt_.horizon);
        return reaches(probe, then, j + 1, strict);
    }

    /// The timing window of step `j` from the probe's landing, in frames after it: the
    /// contiguous run of tap frames that hit, found around the frame at which the character
    /// faces the route's launch direction (else anywhere in one turn of the ride).
    std::optional<std::pair<int, int>> window(LevelProbe& probe, int j, bool strict, long tries) {
        const PlanStep& step = plan_[static_cast<size_t>(j)];
        const int scan = scanFrames(probe.state());
        std::map<int, bool> seen;
        const auto hit = [&](int k) {
            if (k < 0 || k >= scan) return false;
            auto it = seen.find(k);
            if (it != seen.end()) return it->second;
            return seen[k] = hits(probe, j, strict, k);
        };
        const Tally aimed = inFork(
            [&](LevelProbe& p) {
                Tally r;
                r.wins = stepToAim(p, step, scan);
                return r;
            },
            probe);
        const int aim = static_cast<int>(aimed.wins);
        Prediction& known = predictions_[2 * j + (strict ? 0 : 1)];
        if (aim >= 0 && known.valid) {
            // The edges found before, seen from here: one walk checks both sides of each. A
            // landing only a few tries reach takes them on trust: the window is the same span
            // of directions (the measure's cost is in those many thin branches).
            const int lo = aim + known.lo, hi = aim + known.hi;
            if (tries < kCheckedTries && hi >= 0) return std::make_pair(std::max(lo, 0), hi);
            if (lo >= 1 && hi + 1 < scan) {
                Walker walker(probe, [&](LevelProbe& p, int) { return hitNow(p, j, strict); });
                const bool outLo = walker.at(lo - 1).wins == 1, inLo = walker.at(lo).wins == 1;
                const bool inHi = walker.at(hi).wins == 1, outHi = walker.at(hi + 1).wins == 1;
                if (!outLo && inLo && inHi && !outHi) return std::make_pair(lo, hi);
            }
        }
        std::optional<int> seed;
        if (aim >= 0)
            for (int d : {0, -2, 2, -4, 4, -6, 6})
                if (hit(aim + d)) {
                    seed = aim + d;
                    break;
                }
        for (int k = 0; !seed && k < scan; k += kStride)
            if (hit(k)) seed = k;
        if (!seed) return std::nullopt;
        int lo = *seed, hi = *seed;
        while (hit(lo - kStride)) lo -= kStride;
        while (hit(lo - 1)) --lo;
        while (hit(hi + kStride)) hi += kStride;
        while (hit(hi + 1)) ++hi;
        if (aim >= 0) known = {1, lo - aim, hi - aim};
        return std::make_pair(lo, hi);
    }

    int stage_;
    const std::vector<PlanStep>& plan_;
    double sigma_;
    const DifficultyOptions& opt_;
    Prediction* predictions_;
};

/// Replays the route and writes down its places (in a fork, so this process stays pristine).
std::vector<PlanStep> planOf(vmq::testing::HeadlessApp& app, const Route& route, long seed,
                             double horizon) {
    std::vector<PlanStep> plan;
    int fds[2];
    if (::pipe(fds) != 0) return plan;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        LevelProbe probe(app, route.stage, seed);
        while (!probe.state().decision && probe.frame() < 60L * kFps) probe.step();
        std::vector<PlanStep> out;
        size_t next = 0;
        while (out.size() < kMaxPlan && probe.state().result == LevelResult::Playing &&
               probe.state().decision) {
            const ProbeState at = probe.state();
            PlanStep s;
            s.object = at.object;
            s.rosesLeft = at.rosesLeft;
            const long landed = probe.frame();
            if (next >= route.taps.size()) break;
            const long tapAt = route.taps[next].frame;
            // Does the route wait here for a blast or a belt to carry it on?
            const Try idle = forkTry(probe, route.stage, false, 6.0);
            if (idle.kind == Try::Landed && idle.stopFrame <= tapAt) {
                s.wait = true;
                s.end = runToStop(probe, route.stage, false, at, 6.0);
                out.push_back(s);
                continue;
            }
            while (probe.frame() < tapAt) probe.step();
            s.offset = static_cast<int>(tapAt - landed);
            s.rotation = probe.state().rotation;
            const ProbeState before = probe.state();
            probe.tap();
            ++next;
            s.end = runToStop(probe, route.stage, true, before, horizon);
            out.push_back(s);
        }
        const int n = static_cast<int>(out.size());
        writeAll(fds[1], &n, sizeof n);
        if (n > 0) writeAll(fds[1], out.data(), sizeof(PlanStep) * out.size());
        _exit(0);
    }
    ::close(fds[1]);
    int n = 0;
    if (pid > 0 && readAll(fds[0], &n, sizeof n) && n > 0 && n <= kMaxPlan) {
        plan.resize(static_cast<size_t>(n));
        if (!readAll(fds[0], plan.data(), sizeof(PlanStep) * plan.size())) plan.clear();
    }
    ::close(fds[0]);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    return plan;
}

}  // namespace

DifficultyResult measureDifficulty(vmq::testing::HeadlessApp& app, const Route& route, int sigmaMs,
                                   const DifficultyOptions& opt) {
    DifficultyResult r;
    r.stage = route.stage;
    r.sigmaMs = sigmaMs;
    r.tries = opt.tries;
    const std::vector<PlanStep> plan = planOf(app, route, opt.seed, opt.horizon);
    if (plan.empty() || plan.back().end.kind != Try::Won || plan.back().end.stars != 3) {
        r.note = "the route does not win with three stars when replayed";
        return r;
    }
    // Shared by every fork of the measure; they run one at a time, so no lock is needed.
    void* shared = ::mmap(nullptr, sizeof(Prediction) * 2 * kMaxPlan, PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        r.note = "no shared memory for the measure";
        return r;
    }
    auto* predictions = new (shared) Prediction[2 * kMaxPlan];
    Player player(route.stage, plan, sigmaMs * kFps / 1000.0, opt, predictions);
    Tally t;
    int fds[2];
    if (::pipe(fds) != 0) return r;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        LevelProbe probe(app, route.stage, opt.seed);
        while (!probe.state().decision && probe.frame() < 60L * kFps) probe.step();
        const uint64_t seed =
            mix(mix(static_cast<uint64_t>(opt.seed), static_cast<uint64_t>(route.stage)),
                static_cast<uint64_t>(sigmaMs));
        const Tally got = player.play(probe, 0, true, opt.tries, seed, 0);
        writeAll(fds[1], &got, sizeof got);
        _exit(0);
    }
    ::close(fds[1]);
    if (pid > 0 && !readAll(fds[0], &t, sizeof t)) r.note = "the measure's process crashed";
    ::close(fds[0]);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    r.threeStars = static_cast<int>(t.threeStars);
    r.wins = static_cast<int>(t.wins);
    r.windows = static_cast<int>(t.windows);
    ::munmap(shared, sizeof(Prediction) * 2 * kMaxPlan);
    return r;
}
