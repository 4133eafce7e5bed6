#pragma once
// Shake: a timed action that jitters its target around the position it had when the action
// started, a fresh independent offset every frame (no easing, no decay), and puts it back exactly
// there when the action ends or is removed early. Whatever else moves the target meanwhile is
// overridden for the whole duration and undone at the end.
//
//   layer->runAction(Shake::create(0.3f, 5));   // 0.3 s, up to 5 points either way on x and y

#include "engine/action/ActionInterval.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

class Shake : public vmq::ActionInterval {
  public:
    /// `duration` in seconds; `strength` the largest offset in points on both axes.
    [[nodiscard]] static vmq::RefPtr<Shake> create(float duration, float strength);
    /// `duration` in seconds; largest offsets in points along x and along y.
    [[nodiscard]] static vmq::RefPtr<Shake> create(float duration, float strengthX,
                                                   float strengthY);

    Shake() = default;
    ~Shake() override = default;

    /// Base initialisation with the duration, then the strengths; false (strengths left 0)
    /// when the base refuses the duration.
    bool initWithDuration(float duration, float strengthX, float strengthY);
    using vmq::ActionInterval::initWithDuration;

    /// Same duration and strengths.
    [[nodiscard]] vmq::RefPtr<vmq::Action> clone() const override;
    /// Same duration, strengths negated (behaves alike: the offsets are symmetric).
    [[nodiscard]] vmq::RefPtr<vmq::Action> reverse() const override;
    /// Keeps the target's position within [minX, maxX] × [minY, maxY] (a scrolled level kept
    /// from showing past its picture's edges): an offset that would leave the range is turned
    /// the other way, then held at its end. An axis whose min is above its max is left free.
    /// The random draws are the same as without it.
    void keepWithin(vmq::Vec2 min, vmq::Vec2 max) {
        limited = true;
        minPosition = min;
        maxPosition = max;
    }
    /// Records the target and its current position.
    void startWithTarget(vmq::Node* target) override;
    /// Puts the target back at its start position, then stops.
    void stop() override;
    /// Moves the target to a fresh random offset around the start (x drawn before y).
    void update(float fraction) override;

    float startX = 0;
    float startY = 0;
    float strengthX = 0;
    float strengthY = 0;
    bool limited = false;
    vmq::Vec2 minPosition, maxPosition;
};
