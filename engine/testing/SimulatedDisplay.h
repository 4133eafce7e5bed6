#pragma once
// A display of a chosen refresh rate driving the director as a window's loop does: each of
// its frames runs the fixed steps due by then and draws between them. For checks of motion
// and outcomes at 30, 60, 120 or 144 frames a second, with exact, repeatable frame times.
//
//   vmq::testing::SimulatedDisplay display(144);
//   display.frame();                                  // 0 or 1 steps, then a draw
//   const vmq::Pose seen = player->getPoseAt(display.drawTime());

#include <cstdint>

#include "engine/time/FixedSteps.h"

namespace vmq::testing {

class SimulatedDisplay {
  public:
    explicit SimulatedDisplay(double hz) : hz_(hz) {}

    /// One display frame: the steps due by its time, then the draw. Returns the steps run.
    int frame();
    /// Frames covering `seconds` of display time.
    void run(double seconds);
    /// The game time the last frame showed.
    [[nodiscard]] double drawTime() const { return drawTime_; }
    [[nodiscard]] uint64_t framesShown() const { return frames_; }

  private:
    double hz_;
    FixedSteps steps_;
    double drawTime_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace vmq::testing
