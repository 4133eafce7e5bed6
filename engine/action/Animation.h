#pragma once
// Animation: the frames of a flip-book animation, the time each frame shows and how many
// times the whole runs. Played on a sprite by Animate.

#include <vector>

#include "engine/asset/SpriteFrame.h"
#include "engine/base/Ref.h"

namespace vmq {

class Animation : public Ref {
  public:
    /// `delayPerFrame` seconds per frame; `loops` runs of the whole (at least 1).
    [[nodiscard]] static RefPtr<Animation> create(const std::vector<RefPtr<SpriteFrame>>& frames,
                                                  float delayPerFrame, unsigned loops = 1);

    [[nodiscard]] const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    [[nodiscard]] float getDelayPerUnit() const { return delay_; }
    [[nodiscard]] unsigned getLoops() const { return loops_; }
    /// Seconds of one run.
    [[nodiscard]] float getDuration() const { return delay_ * float(frames_.size()); }

  private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
};

}  // namespace vmq
