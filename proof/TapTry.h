#pragma once
// One try of a tap, as the route search runs it without copying a process: the level is built
// again from its file, the route's taps so far are replayed to the decision, then the try taps
// (or does not) and plays on to the next place a tap acts. Between taps the level is
// deterministic, so the replay stands exactly where the route left it.
//
// A try works in slices: run() steps frames until a deadline and says whether it has ended,
// so a caller can spread it over several frames of its own.

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/OwnLevel.h"
#include "proof/LevelRun.h"

namespace proof {

using Clock = std::chrono::steady_clock;

/// How a try ended. Plain data.
struct TryEnd {
    enum Kind : int { Landed, Won, Died, Stuck, NoDecision };
    int k = 0;  ///< frames after the decision at which it tapped; -1 = no tap
    Kind kind = Stuck;
    int object = -1;  ///< where it landed (LevelRun::places())
    uint64_t rosesLeft = 0;
    int rosesTaken = 0;
    bool threeStars = false;
    DeathCause cause = DeathCause::None;
    bool timerStart = false;  ///< the tap started a timer instead of launching
    long stopFrame = 0;       ///< level frame of the next decision or of the end
    RunState stop;            ///< the state there
};

/// Same end for grouping tap frames into a window: the same place reached with the same roses.
[[nodiscard]] bool sameEnd(const TryEnd& a, const TryEnd& b);

/// A tap that only starts a timer is not timed: any moment of the fast turn starts it.
[[nodiscard]] inline bool isTimerStart(const TryEnd& t) {
    return t.kind == TryEnd::Landed && t.timerStart;
}

/// Frames worth scanning from a decision: a little over one turn of the ride, between 1.5 and
/// 6 seconds (a started timer runs out after 3 s, a TNT blows after 4 s).
[[nodiscard]] int scanFrames(const RunState& st);

class TapTry {
  public:
    /// From the level's start, taps at `taps` (level frames), goes to frame `at` and there taps
    /// (`tap`) or not, then plays up to `horizon` seconds on. From frame `from` (the decision)
    /// to `at` the character must keep standing where a tap acts, else the try ends as
    /// NoDecision. With `at` < 0 it stops instead at the first decision after the last of
    /// `taps` (kind Landed, no tap of its own). With `trail`, the character's centre is kept
    /// for every frame.
    TapTry(std::shared_ptr<const levelplay::OwnLevel> level, long seed, std::vector<long> taps,
           long from, long at, bool tap, double horizon, bool trail = false);
    ~TapTry();
    TapTry(TapTry&&) noexcept;
    TapTry& operator=(TapTry&&) noexcept;

    /// Steps until the try ends or `deadline` passes; true once it has ended.
    bool run(Clock::time_point deadline);
    [[nodiscard]] const TryEnd& end() const { return end_; }
    /// Frames stepped so far (the work done).
    [[nodiscard]] long framesRun() const;
    [[nodiscard]] const std::vector<vmq::Vec2>& trail() const { return trail_; }
    /// The level as the run built it (valid from the first run() on).
    [[nodiscard]] const LevelRun* level() const { return run_.get(); }

  private:
    enum class Phase { Build, Replay, Play, Done };
    void finish(TryEnd::Kind kind, const RunState& st);
    void advanceFrame();

    std::shared_ptr<const levelplay::OwnLevel> level_;
    long seed_;
    std::vector<long> taps_;
    long from_;
    long at_;
    bool tap_;
    double horizon_;
    bool keepTrail_;
    Phase phase_ = Phase::Build;
    std::unique_ptr<LevelRun> run_;
    size_t next_ = 0;
    RunState before_;
    long limit_ = 0;
    bool sawFlying_ = false;
    bool first_ = true;
    TryEnd end_;
    std::vector<vmq::Vec2> trail_;
};

}  // namespace proof
