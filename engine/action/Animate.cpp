/*
 * Turns the elapsed fraction into a frame index and sets that frame on the sprite only when the
 * index changes. The duration covers all loops together, and clones share the same Animation.
 */
#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace vmq {

RefPtr<Animate> Animate::create(Animation* animation, bool restoreOriginalFrame) {
    if (!animation) return nullptr;
    RefPtr<Animate> a = makeRef<Animate>();
    if (!a->initWithDuration(animation->getDuration() * float(animation->getLoops())))
        return nullptr;
    a->animation_ = animation;
    a->restore_ = restoreOriginalFrame;
    return a;
}

RefPtr<Action> Animate::clone() const {
    return create(animation_, restore_);
}

RefPtr<Action> Animate::reverse() const {
    std::vector<RefPtr<SpriteFrame>> frames(animation_->getFrames().rbegin(),
                                            animation_->getFrames().rend());
    return create(Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops()),
                  restore_);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update of a new start sets its frame.
    shown_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    original_ = sprite ? sprite->getSpriteFrame() : nullptr;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const int n = static_cast<int>(frames.size());
    int index = n - 1;
    // With 4 frames and 2 loops, t = 0.625 gives runs 1.25, within 0.25 and index 1. At t = 1
    // within would be 0 and show the first frame, so the last one is chosen beforehand.
    if (t < 1) {
        const double runs = double(t) * animation_->getLoops();
        const double within = runs - std::floor(runs);
        index = std::min(n - 1, static_cast<int>(within * n));
    }
    if (index != shown_) {
        sprite->setSpriteFrame(frames[static_cast<size_t>(index)].get());
        shown_ = index;
    }
}

void Animate::stop() {
    // A sprite that had no frame at the start keeps the last one shown.
    if (restore_ && original_)
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(original_.get());
    original_ = nullptr;
    ActionInterval::stop();
}

}  // namespace vmq
