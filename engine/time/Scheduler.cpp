#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/time/MotionClock.h"

namespace vmq {
namespace {
// Slack when comparing accumulated frame times against an interval, so that 60 frames of 1/60 s
// make exactly 100 ticks of 0.01 s despite rounding.
constexpr double kSlack = 1e-9;
}  // namespace

void Scheduler::schedule(Callback fn, Node* target, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    if (interval < 0) interval = 0;
    const auto every = static_cast<double>(interval);
    for (auto& t : timers_) {
        if (!t->dead && t->target == target && t->key == key) {
            t->interval = every;  // the running callback stays, with what it captured
            if (t->first && !t->delayed) t->firstDue = every;
            return;
        }
    }
    auto t = std::make_unique<Timer>();
    t->fn = std::move(fn);
    t->target = target;
    t->key = key;
    t->interval = every;
    t->firstDue = delay > 0 ? static_cast<double>(delay) : every;
    t->delayed = delay > 0;
    t->remaining = repeat;
    timers_.push_back(std::move(t));
    if (target) ++target->timerCount_;
}

// The entry and what its callback captured stay in memory until collect() runs, at the latest when
// the next update() ends.
void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (auto& t : timers_) {
        if (!t->dead && t->target == target && t->key == key) {
            t->dead = true;
            if (target) --t->target->timerCount_;
            needsCollect_ = true;
            return;
        }
    }
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto& t : timers_) {
        if (!t->dead && t->target == target) {
            t->dead = true;
            if (target) --t->target->timerCount_;
            needsCollect_ = true;
        }
    }
    unscheduleUpdate(target);
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    for (const auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return true;
    return false;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) return;
    if (std::find(updates_.begin(), updates_.end(), target) != updates_.end()) return;
    updates_.push_back(target);
    ++target->timerCount_;
}

// The slot is nulled, not erased, so the indices used in update() stay right; outside update() it
// is collected at once.
void Scheduler::unscheduleUpdate(const Node* target) {
    auto it = std::find(updates_.begin(), updates_.end(), target);
    if (it == updates_.end()) return;
    --(*it)->timerCount_;
    *it = nullptr;
    needsCollect_ = true;
    if (!updating_) collect();
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const auto& t : timers_) n += t->dead ? 0U : 1U;
    return n;
}

// remaining counts the calls after this one, so a repeat of 2 gives three calls, at 2, 1 and 0.
// The callback may unschedule its own timer: collect() does nothing while updating_ is set, so t
// outlives the call.
void Scheduler::fire(Timer& t, float dt) {
    if (t.remaining == 0) {
        // Last call: the key is free again before the callback runs, so it may re-schedule it.
        t.dead = true;
        if (t.target) --t.target->timerCount_;
        needsCollect_ = true;
    } else if (t.remaining != kRepeatForever) {
        --t.remaining;
    }
    t.fn(dt);
}

void Scheduler::update(float dt) {
    updating_ = true;
    actions_.update(dt);

    const size_t nUpdates = updates_.size();
    for (size_t i = 0; i < nUpdates; ++i) {
        Node* n = updates_[i];
        if (n && !n->isSchedulingPaused()) n->update(dt);
    }

    // A callback's changes belong to the moment it was due, inside this frame: a 0.01 s motion
    // drawn between frames then moves evenly although a frame runs it once or twice.
    const MotionClock::Moment frame = MotionClock::moment();
    // Timers scheduled during this loop start counting next frame.
    const size_t nTimers = timers_.size();
    for (size_t i = 0; i < nTimers; ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || (t->target && t->target->isSchedulingPaused())) continue;
        t->sinceLast += static_cast<double>(dt);
        while (!t->dead) {
            const double due = t->first ? t->firstDue : t->interval;
            if (t->sinceLast + kSlack < due) break;
            // A delayed first call is a one-off change; repeats came about over their interval.
            const double span =
                t->first && t->delayed ? double(dt) : std::min(t->interval, double(dt));
            t->first = false;
            if (due <= 0) {
                t->sinceLast = 0;
                fire(*t, dt);
                break;  // per-frame callbacks run once a frame
            }
            t->sinceLast -= due;
            MotionClock::setMoment({frame.time - t->sinceLast, span, frame.still});
            fire(*t, static_cast<float>(due));
            // The callback may have unscheduled (or destroyed) its node: look at dead first.
            if (t->dead || (t->target && t->target->isSchedulingPaused())) break;
        }
    }
    MotionClock::setMoment(frame);
    updating_ = false;
    if (needsCollect_) collect();
}

// Both lists and the flag are settled before the dead timers are destroyed, because releasing what
// a callback captured can lead back into the scheduler. The stable partition keeps the survivors
// in scheduling order.
void Scheduler::collect() {
    if (updating_) return;
    // Dead timers are freed only here, after their callbacks have returned.
    std::vector<std::unique_ptr<Timer>> dead;
    auto keep = std::stable_partition(timers_.begin(), timers_.end(),
                                      [](const std::unique_ptr<Timer>& t) { return !t->dead; });
    for (auto it = keep; it != timers_.end(); ++it) dead.push_back(std::move(*it));
    timers_.erase(keep, timers_.end());
    updates_.erase(std::remove(updates_.begin(), updates_.end(), nullptr), updates_.end());
    needsCollect_ = false;
    dead.clear();
}

// The callbacks are destroyed with old on return, when the lists are already empty.
void Scheduler::clear() {
    actions_.clear();
    for (auto& t : timers_)
        if (!t->dead && t->target) --t->target->timerCount_;
    for (Node* n : updates_)
        if (n) --n->timerCount_;
    std::vector<std::unique_ptr<Timer>> old = std::move(timers_);
    timers_.clear();
    updates_.clear();
    needsCollect_ = false;
}

}  // namespace vmq
