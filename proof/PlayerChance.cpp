#include "proof/PlayerChance.h"

#include <algorithm>
#include <cmath>

#include "proof/LevelRun.h"
#include "proof/SplitMix.h"

namespace proof {

namespace {

constexpr int kMaxLandings = 24;  ///< a try that lands this often without winning is lost
constexpr int kClockEvery = 8;    ///< frames stepped between two looks at the clock
/// A try still playing this long after the route's own end is lost.
constexpr long kOvertime = 30L * kFps;

using Rng = SplitMix;

/// Degrees from `a` to `b`, in (-180, 180].
float signedTurn(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

/// Whether `st` is a landing: a decision after a flight, or the first look after a tap (a
/// started timer leaves the character standing where it was).
bool isLanding(const RunState& st, bool sawFlying, bool fresh) {
    return st.decision && (sawFlying || fresh);
}

}  // namespace

/// Plays the route once, a frame at a time, writing down its places.
struct PlayerChance::PlanRecorder {
    LevelRun run;
    std::vector<long> taps;
    std::vector<PlanStep> plan;
    size_t next = 0;
    bool sawFlying = false;
    bool fresh = true;
    bool open = false;
    long landed = 0;
    PlanStep step;
    long cap = 0;

    PlanRecorder(std::shared_ptr<const levelplay::OwnLevel> level, long seed,
                 std::vector<long> routeTaps)
        : run(std::move(level), seed), taps(std::move(routeTaps)) {
        cap = (taps.empty() ? 0 : taps.back()) + kOvertime;
    }

    /// One frame; true once the route has ended (`plan` is then whole, or empty when the
    /// route did not win with three stars).
    bool frame() {
        const RunState st = run.ok() ? run.state() : RunState{};
        if (!run.ok() || st.result != LevelResult::Playing || run.frame() >= cap) {
            if (!run.ok() || !run.wonThreeStars()) plan.clear();
            return true;
        }
        if (isLanding(st, sawFlying, fresh)) {
            // A place left without a tap: a blast or a belt carried the character on.
            if (open) {
                step.wait = true;
                plan.push_back(step);
            }
            step = PlanStep{};
            step.object = st.object;
            step.rosesLeft = st.rosesLeft;
            landed = run.frame();
            open = true;
            sawFlying = false;
        }
        fresh = false;
        if (st.flying) sawFlying = true;
        if (next < taps.size() && run.frame() == taps[next]) {
            if (open) {
                step.offset = static_cast<int>(run.frame() - landed);
                step.rotation = st.rotation;
                plan.push_back(step);
                open = false;
            }
            run.tap();
            ++next;
            fresh = true;
        } else {
            run.step();
        }
        return false;
    }
};

int difficultyOf(double chance) {
    // The five bands split our 48 levels into fifths by the three-star chance the level
    // checker measured for a 50 ms timing error (its difficulty table): a level as easy as
    // the easiest fifth of ours is a 1, one as hard as the hardest fifth a 5.
    constexpr double kBands[] = {0.99, 0.943, 0.89, 0.825};
    int d = 1;
    for (const double edge : kBands) {
        if (chance >= edge) return d;
        ++d;
    }
    return d;
}

struct PlayerChance::Play {
    LevelRun run;
    Rng rng;
    int step = -1;  ///< plan step stood on; -1 before the first landing
    bool sawFlying = false;
    bool fresh = true;
    long tapAt = -1;      ///< the frame the player taps at; -1 none planned
    bool aiming = false;  ///< landed on a turning ride: the turn's sense is read next frame
    long landed = 0;
    float rotationAtLanding = 0;
    int landings = 0;
    long cap = 0;

    Play(std::shared_ptr<const levelplay::OwnLevel> level, long seed, uint64_t errors)
        : run(std::move(level), seed), rng{errors} {}
};

PlayerChance::PlayerChance(std::shared_ptr<const levelplay::OwnLevel> level, long seed,
                           std::vector<long> taps, int sigmaMs, int tries)
    : level_(level),
      seed_(seed),
      sigmaFrames_(sigmaMs * kFps / 1000.0),
      tries_(tries),
      recorder_(std::make_unique<PlanRecorder>(std::move(level), seed, std::move(taps))) {}

PlayerChance::~PlayerChance() = default;

double PlayerChance::chance() const {
    return played_ > 0 ? static_cast<double>(threeStars_) / played_ : 0.0;
}

bool PlayerChance::stepPlay() {
    Play& p = *play_;
    const RunState st = p.run.state();
    const auto end = [&](bool won) {
        if (won) ++threeStars_;
        framesRun_ += p.run.frame();
        return true;
    };
    if (st.result != LevelResult::Playing) return end(p.run.wonThreeStars());
    if (p.run.frame() >= p.cap) return end(false);
    if (isLanding(st, p.sawFlying, p.fresh)) {
        if (++p.landings > kMaxLandings) return end(false);
        // The plan step of this place: the first later one, else any (a miss that falls back
        // onto an earlier place).
        int found = -1;
        const size_t after = p.step < 0 ? 0 : static_cast<size_t>(p.step) + 1;
        for (size_t i = after; i < plan_.size() && found < 0; ++i)
            if (plan_[i].object == st.object && plan_[i].rosesLeft == st.rosesLeft)
                found = static_cast<int>(i);
        for (size_t i = 0; i < plan_.size() && found < 0; ++i)
            if (plan_[i].object == st.object && plan_[i].rosesLeft == st.rosesLeft)
                found = static_cast<int>(i);
        if (found < 0) return end(false);
        p.step = found;
        p.landed = p.run.frame();
        p.sawFlying = false;
        p.tapAt = -1;
        p.aiming = false;
        const PlanStep& s = plan_[static_cast<size_t>(found)];
        if (!s.wait) {
            if (st.rideStep > 0 && !st.timerIdle) {
                p.aiming = true;
                p.rotationAtLanding = st.rotation;
            } else {
                p.tapAt = p.landed + s.offset + std::lround(sigmaFrames_ * p.rng.normal());
            }
        }
    } else if (p.aiming && st.decision) {
        // One frame after the landing: the ride's sense of turn is known, so the moment the
        // character faces the route's launch direction is too.
        p.aiming = false;
        const PlanStep& s = plan_[static_cast<size_t>(p.step)];
        const float moved = signedTurn(p.rotationAtLanding, st.rotation);
        const float perFrame = st.rideStep * 100.0f / kFps;
        long aim = p.landed + s.offset;
        if (moved != 0 && perFrame > 0) {
            float ahead = signedTurn(st.rotation, s.rotation) * (moved > 0 ? 1.0f : -1.0f);
            if (ahead < 0) ahead += 360;
            aim = p.run.frame() + std::lround(ahead / perFrame);
        }
        p.tapAt = aim + std::lround(sigmaFrames_ * p.rng.normal());
    }
    p.fresh = false;
    if (st.flying) p.sawFlying = true;
    // A tap due before now (an early error) goes at once.
    if (p.tapAt >= 0 && !p.aiming && p.run.frame() >= p.tapAt) {
        p.tapAt = -1;
        if (st.decision) {
            p.run.tap();
            p.fresh = true;
            return false;
        }
    }
    p.run.step();
    return false;
}

bool PlayerChance::advance(Clock::time_point deadline) {
    int sinceClock = 0;
    while (recorder_) {
        if (recorder_->frame()) {
            plan_ = std::move(recorder_->plan);
            framesRun_ += recorder_->run.frame();
            recorder_.reset();
            // A route that does not replay to three stars has no plan to follow.
            if (plan_.empty()) tries_ = 0;
        } else if (++sinceClock >= kClockEvery) {
            sinceClock = 0;
            if (Clock::now() >= deadline) return false;
        }
    }
    while (played_ < tries_) {
        if (!play_) {
            const uint64_t first = static_cast<uint64_t>(seed_) * uint64_t{0x100000001B3} +
                                   static_cast<uint64_t>(played_);
            Rng seeds{first};
            play_ = std::make_unique<Play>(level_, seed_, seeds.next());
            if (!play_->run.ok()) return true;
            play_->cap = kOvertime;
            for (const PlanStep& s : plan_) play_->cap += s.offset;
            play_->cap += static_cast<long>(plan_.size()) * 10L * kFps;
        }
        if (stepPlay()) {
            play_.reset();
            ++played_;
        }
        if (++sinceClock >= kClockEvery) {
            sinceClock = 0;
            if (Clock::now() >= deadline) return played_ >= tries_;
        }
    }
    return true;
}

}  // namespace proof
