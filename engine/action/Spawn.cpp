/*
 * Runs a group of actions side by side on one target. update() rescales the shared fraction to
 * each action's own duration, so shorter ones end early. finished_ has one flag per action and
 * ensures that an ended action is neither updated nor stopped again.
 */
#include "engine/action/Spawn.h"

#include <algorithm>

#include "engine/action/RepeatForever.h"

namespace vmq {

RefPtr<Spawn> Spawn::create(const std::vector<RefPtr<Action>>& actions) {
    RefPtr<Spawn> s = makeRef<Spawn>();
    float longest = 0;
    for (const auto& a : actions) {
        if (!a) continue;
        if (dynamic_cast<const RepeatForever*>(a.get())) return nullptr;
        longest = std::max(longest, a->getDuration());
        s->actions_.push_back(a);
    }
    if (s->actions_.empty() || !s->initWithDuration(longest)) return nullptr;
    return s;
}

RefPtr<Action> Spawn::clone() const {
    std::vector<RefPtr<Action>> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

RefPtr<Action> Spawn::reverse() const {
    std::vector<RefPtr<Action>> reversed;
    for (const auto& a : actions_) {
        RefPtr<Action> r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::update(float t) {
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        Action* a = actions_[i].get();
        const float d = a->getDuration();
        // With a longest duration of 4 and d = 2, t = 0.25 gives 0.5 and t = 0.5 gives 1. A zero d
        // goes straight to 1, which also avoids dividing by it.
        const float local = (d > 0 && t < 1) ? std::min(1.0f, t * duration_ / d) : 1.0f;
        a->update(local);
        if (local >= 1) {
            finished_[i] = true;
            a->stop();
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) {
            // Actions that update() already ended are skipped. Before the first start finished_ is
            // empty, so the size test above lets nothing be stopped.
            finished_[i] = true;
            actions_[i]->stop();
        }
    ActionInterval::stop();
}

}  // namespace vmq
