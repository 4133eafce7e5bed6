#pragma once
// The scheduler: the timed part of every frame. Each unpaused frame it steps, in this order,
// the running actions, then the per-frame updates (Node::scheduleUpdate), then the keyed
// interval callbacks in the order they were first scheduled.
//
// An interval callback runs once for every whole interval of elapsed time, several times in a
// long frame, and receives the interval as its dt, so game time advances exactly (0.01 s ticks
// at 60 frames per second run 1 or 2 times a frame, 100 times a second). Scheduling under a key
// that is still scheduled keeps the running callback and changes only its interval;
// unscheduling an unknown key does nothing. Callbacks of a node whose scheduling is paused
// (not running, or Node::pause) wait, and their time does not accrue.
//
// Main thread only. Callbacks may schedule and unschedule anything, themselves included.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/ActionManager.h"

namespace vmq {

class Node;

class Scheduler {
  public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xfffffffeu;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Schedules `fn` under (`target`, `key`): first call `delay` seconds from now (0: one
    /// interval from now), then `repeat` more calls `interval` apart (kRepeatForever: endless).
    /// interval 0 means every frame. `target` may be null (never paused).
    void schedule(Callback fn, Node* target, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key, const Node* target);
    void unscheduleAllForTarget(const Node* target);
    [[nodiscard]] bool isScheduled(const std::string& key, const Node* target) const;

    /// Calls target->update(dt) every frame, after the actions.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(const Node* target);

    /// One frame: actions, per-frame updates, interval callbacks.
    void update(float dt);

    [[nodiscard]] ActionManager& actionManager() { return actions_; }
    /// Drops every callback and action (used when the director resets).
    void clear();

    /// Keyed callbacks alive now (all targets).
    [[nodiscard]] size_t timerCount() const;

  private:
    struct Timer {
        Callback fn;
        Node* target = nullptr;
        std::string key;
        double interval = 0;
        double firstDue = 0;
        double sinceLast = 0;
        unsigned remaining = 0;  // calls left after the next one
        bool first = true;
        bool delayed = false;
        bool dead = false;
    };
    void fire(Timer& t, float dt);
    void collect();

    ActionManager actions_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<Node*> updates_;
    bool updating_ = false;
    bool needsCollect_ = false;
};

}  // namespace vmq
