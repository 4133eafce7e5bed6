/*
 * Replays a list of taps on a freshly built level and reports how one more tap, or none, ends.
 * run() moves through phases: Build makes the LevelRun, Replay steps it to the decision, and Play
 * goes on to a landing, a win, a death or the time limit. finish() may end the try from each of
 * these, recording the result before it drops the run. When run() returns false, phase and level
 * stay in place for the next call.
 */
#include "proof/TapTry.h"

#include <algorithm>

namespace proof {

namespace {
/// The longest a replay may take to reach its decision: five minutes of play.
constexpr long kReplayCap = 5L * 60 * kFps;
/// Frames stepped between two looks at the clock.
constexpr int kClockEvery = 8;
}  // namespace

// Tap frame, stop frame and cause of death are left out, so taps that reach the same object a few
// frames apart still fall into one window.
bool sameEnd(const TryEnd& a, const TryEnd& b) {
    return a.kind == b.kind && a.object == b.object && a.rosesLeft == b.rosesLeft &&
           a.timerStart == b.timerStart && (a.kind != TryEnd::Won || a.threeStars == b.threeStars);
}

// A rideStep of 2 gives 360 / 2 * 0.01 = 1.8 s a turn, and 2.07 s with the margin. A rideStep of
// 10 gives 0.41 s, raised to 1.5 s. Without a ride the 4 s default becomes 4.6 s.
int scanFrames(const RunState& st) {
    double turn = st.rideStep > 0 ? 360.0 / static_cast<double>(st.rideStep) * 0.01 : 4.0;
    if (st.timerIdle) turn = 1.0;
    return static_cast<int>(std::clamp(turn * 1.15, 1.5, 6.0) * kFps);
}

TapTry::TapTry(std::shared_ptr<const levelplay::OwnLevel> level, long seed, std::vector<long> taps,
               long from, long at, bool tap, double horizon, bool trail)
    : level_(std::move(level)),
      seed_(seed),
      taps_(std::move(taps)),
      from_(from),
      at_(at),
      tap_(tap),
      horizon_(horizon),
      keepTrail_(trail) {
    // With the decision at frame 120 and the tap at 135, k is 15. finish() carries it over when it
    // resets end_.
    end_.k = at >= 0 && tap ? static_cast<int>(at - from) : -1;
}

TapTry::~TapTry() = default;
TapTry::TapTry(TapTry&&) noexcept = default;
TapTry& TapTry::operator=(TapTry&&) noexcept = default;

long TapTry::framesRun() const {
    return run_ ? run_->frame() : end_.stopFrame;
}

void TapTry::finish(TryEnd::Kind kind, const RunState& st) {
    const int k = end_.k;
    end_ = TryEnd{};
    end_.k = k;
    end_.kind = kind;
    end_.object = st.object;
    end_.rosesLeft = st.rosesLeft;
    end_.rosesTaken = st.rosesTaken;
    end_.cause = st.cause;
    end_.threeStars = kind == TryEnd::Won && run_ && run_->wonThreeStars();
    end_.stopFrame = run_ ? run_->frame() : 0;
    end_.stop = st;
    phase_ = Phase::Done;
    // The level scene goes at once: the next try builds its own.
    run_.reset();
}

// The frame must match exactly, so taps_ has to be in ascending order: a tap whose frame has
// passed would hold next_ there and block those after it.
void TapTry::advanceFrame() {
    if (next_ < taps_.size() && run_->frame() == taps_[next_]) {
        run_->tap();
        ++next_;
    } else {
        run_->step();
    }
    if (keepTrail_) trail_.push_back(run_->state().at);
}

bool TapTry::run(Clock::time_point deadline) {
    int sinceClock = 0;
    // The count starts anew with each run(), so even a call whose deadline has passed steps eight
    // frames unless the try ends sooner.
    const auto timeUp = [&] {
        if (++sinceClock < kClockEvery) return false;
        sinceClock = 0;
        return Clock::now() >= deadline;
    };
    if (phase_ == Phase::Build) {
        run_ = std::make_unique<LevelRun>(level_, seed_);
        if (!run_->ok()) {
            finish(TryEnd::Stuck, RunState{});
            return true;
        }
        if (keepTrail_) trail_.push_back(run_->state().at);
        phase_ = Phase::Replay;
    }
    while (phase_ == Phase::Replay) {
        const RunState st = run_->state();
        if (st.result != LevelResult::Playing) {
            // When a decision frame was asked for, a level that ends on the way there is
            // NoDecision, even if it was won.
            finish(at_ < 0 ? (st.result == LevelResult::Won ? TryEnd::Won : TryEnd::Died)
                           : TryEnd::NoDecision,
                   st);
            return true;
        }
        const bool tapsDone = next_ >= taps_.size();
        if (at_ < 0) {
            if (tapsDone && st.decision) {
                finish(TryEnd::Landed, st);
                return true;
            }
            if (run_->frame() >= kReplayCap) {
                finish(TryEnd::Stuck, st);
                return true;
            }
        } else {
            // Tested before the at_ check, so the character must also stand at a decision on the
            // tap frame itself.
            if (tapsDone && run_->frame() >= from_ && !st.decision) {
                finish(TryEnd::NoDecision, st);
                return true;
            }
            if (run_->frame() >= at_) {
                // Kept from before the tap, so that Play can tell whether the tap started an idle
                // timer.
                before_ = st;
                if (tap_) {
                    run_->tap();
                    if (keepTrail_) trail_.push_back(run_->state().at);
                }
                limit_ = run_->frame() + static_cast<long>(horizon_ * kFps);
                phase_ = Phase::Play;
                break;
            }
        }
        advanceFrame();
        if (timeUp()) return false;
    }
    while (phase_ == Phase::Play) {
        if (run_->frame() >= limit_) {
            finish(TryEnd::Stuck, run_->state());
            return true;
        }
        const RunState st = run_->state();
        if (st.result != LevelResult::Playing) {
            finish(st.result == LevelResult::Won ? TryEnd::Won : TryEnd::Died, st);
            return true;
        }
        // Without a tap the character still stands at the old decision. Only a flight in between
        // makes the next one a new place.
        if (st.flying) sawFlying_ = true;
        const bool timerStarted =
            tap_ && first_ && !sawFlying_ && before_.timerIdle && !st.timerIdle && st.decision;
        if (st.decision && (sawFlying_ || timerStarted)) {
            finish(TryEnd::Landed, st);
            // Set after finish(), which clears end_.
            end_.timerStart = timerStarted;
            return true;
        }
        first_ = false;
        advanceFrame();
        if (timeUp()) return false;
    }
    return phase_ == Phase::Done;
}

}  // namespace proof
