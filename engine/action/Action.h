#pragma once
// Action: timed behaviour that drives a node. The action manager steps every running action
// once per unpaused frame with the frame time; when isDone() turns true it calls stop() and
// forgets the action. Stopping a node's actions early calls stop() too.
//
//   node->runAction(vmq::Sequence::create({vmq::MoveBy::create(0.5f, {0, 40}),
//                                          vmq::CallFunc::create([] { ... })}));
//
// Actions are engine-owned (RefPtr). An action runs on one target at a time; clone() gives a
// fresh copy for another node.

#include <cstdint>

#include "engine/base/Ref.h"

namespace vmq {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    /// A fresh copy in its initial state (not running).
    [[nodiscard]] virtual RefPtr<Action> clone() const = 0;
    /// The action that undoes this one, or null where that has no meaning (MoveTo, ...).
    [[nodiscard]] virtual RefPtr<Action> reverse() const { return nullptr; }

    /// Called when the action starts on `target`. Overrides call the base first.
    virtual void startWithTarget(Node* target);
    /// Called once when the action ends or is removed. Overrides call the base last.
    virtual void stop();
    /// Advances the action by `dt` seconds of game time.
    virtual void step(float dt) = 0;
    /// Applies the state at `fraction` (0 = start, 1 = end) of the duration.
    virtual void update(float /*fraction*/) {}
    [[nodiscard]] virtual bool isDone() const = 0;

    /// Seconds; 0 for instant actions; effectively infinite for RepeatForever.
    [[nodiscard]] float getDuration() const { return duration_; }
    [[nodiscard]] Node* getTarget() const { return target_; }
    /// The node the action was started on (kept after stop()).
    [[nodiscard]] Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }

  protected:
    Action() = default;
    ~Action() override = default;

    float duration_ = 0;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

}  // namespace vmq
