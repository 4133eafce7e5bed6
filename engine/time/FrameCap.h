#pragma once
// FrameCap: keeps a window from drawing faster than its display when vsync is missing (a
// driver that ignores it, the software renderer): frames that come much faster than the
// display's period for a while engage the cap, and from then on each frame waits for its slot.
// With working vsync presenting already waits, the frames never come fast and nothing sleeps.
//
//   vmq::FrameCap cap(1.0 / 60, rendererHasVsync);
//   ...present...
//   sleepFor(cap.afterPresent(secondsNow()));
//
// Pure arithmetic on the times it is given.

namespace vmq {

class FrameCap {
  public:
    /// `period`: the display's frame time, seconds; `vsync`: the renderer says it waits for
    /// the display (false engages the cap at once).
    FrameCap(double period, bool vsync);

    /// Called after each frame is presented, `now` in seconds on any steady clock; returns the
    /// seconds to wait before the next frame begins (0 when on time or late).
    [[nodiscard]] double afterPresent(double now);
    /// A new display period (the window moved to another display).
    void setPeriod(double period) { period_ = period; }
    [[nodiscard]] bool engaged() const { return engaged_; }

  private:
    double period_;
    bool engaged_;
    double lastPresent_ = -1;
    double nextFrame_ = -1;  // earliest start of the next frame while engaged
    int fastFrames_ = 0;     // frames in a row well inside the period
};

}  // namespace vmq
