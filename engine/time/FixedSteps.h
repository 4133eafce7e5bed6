#pragma once
// FixedSteps: how many fixed game steps a display frame runs. The game always advances in
// steps of the same length (1/60 s), whatever the display does; each display frame hands in
// the real time it took and runs the steps that have come due since the last one: none on
// some frames of a fast display, two or more after a slow one. After a long hitch at most
// maxStepsPerFrame run and the rest of the time is dropped, so the game slows down instead of
// jumping ahead.
//
//   vmq::FixedSteps steps;                      // 1/60 s, at most 4 a frame
//   const int due = steps.advance(secondsSinceLastFrame);
//   for (int i = 0; i < due; ++i) director.step(steps.step());
//   director.drawBetweenSteps(steps.fraction());
//
// Pure arithmetic on the times it is given: tests and simulated displays drive it exactly.

namespace vmq {

class FixedSteps {
  public:
    struct Config {
        /// Length of one game step, seconds.
        double step = 1.0 / 60.0;
        /// Most steps one display frame may run (4 at 1/60 s: the game slows below 15 fps).
        int maxStepsPerFrame = 4;
    };

    FixedSteps() : FixedSteps(Config{}) {}
    explicit FixedSteps(const Config& config);

    /// Adds a display frame that took `elapsed` seconds (negative counts as 0) and returns
    /// the number of steps due now, 0 to maxStepsPerFrame.
    [[nodiscard]] int advance(double elapsed);
    /// Time since the last step as a fraction of a step, in [0, 1): where the display frame
    /// lies between the last step and the next.
    [[nodiscard]] double fraction() const { return pending_ / config_.step; }
    [[nodiscard]] double step() const { return config_.step; }
    /// Forgets the time not yet stepped (after the background or a stop: no time accrues).
    void reset() { pending_ = 0; }

  private:
    Config config_;
    double pending_ = 0;  // real seconds not yet stepped, below one step after advance
};

}  // namespace vmq
