/*
 * Builds an animation, raising a negative delay to 0 and zero loops to 1; null frames are dropped
 * and so shorten the run.
 */
#include "engine/action/Animation.h"

#include <algorithm>

namespace vmq {

RefPtr<Animation> Animation::create(const std::vector<RefPtr<SpriteFrame>>& frames,
                                    float delayPerFrame, unsigned loops) {
    RefPtr<Animation> a(new Animation());
    for (const auto& f : frames)
        if (f) a->frames_.push_back(f);
    a->delay_ = std::max(0.0f, delayPerFrame);
    a->loops_ = std::max(1u, loops);
    return a;
}

}  // namespace vmq
