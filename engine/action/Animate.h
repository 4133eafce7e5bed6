#pragma once
// Animate: plays an Animation on a Sprite target: frame i shows during [i, i+1) × delay of each
// run; at the end the last frame stays, or — with restoreOriginalFrame — the frame the sprite
// had before comes back (also when stopped early).

#include "engine/action/ActionInterval.h"
#include "engine/action/Animation.h"

namespace vmq {

class Animate : public ActionInterval {
  public:
    /// Null when `animation` is null.
    [[nodiscard]] static RefPtr<Animate> create(Animation* animation,
                                                bool restoreOriginalFrame = false);

    [[nodiscard]] RefPtr<Action> clone() const override;
    /// The frames in reverse order.
    [[nodiscard]] RefPtr<Action> reverse() const override;
    /// Targets that are not sprites are left alone.
    void startWithTarget(Node* target) override;
    void update(float fraction) override;
    void stop() override;
    [[nodiscard]] Animation* getAnimation() const { return animation_.get(); }

  private:
    RefPtr<Animation> animation_;
    bool restore_ = false;
    RefPtr<SpriteFrame> original_;
    int shown_ = -1;
};

}  // namespace vmq
