/*
 * Plays child actions back to back on one timeline. Creation stores the running total of durations
 * as each child's end time; an update turns the overall fraction into seconds, finishes the
 * children whose end has passed and gives the next one its own fraction. A child starts only when
 * its turn comes, so it sees the target as the earlier ones left it.
 */
#include "engine/action/Sequence.h"

#include <limits>

#include "engine/action/RepeatForever.h"

namespace vmq {
namespace {
// Seconds of tolerance, so that float rounding in the fraction does not leave a child just short
// of its end.
constexpr double kSlack = 1e-6;
}

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<Action>>& actions) {
    RefPtr<Sequence> s = makeRef<Sequence>();
    double total = 0;
    for (const auto& a : actions) {
        if (!a) continue;
        if (dynamic_cast<const RepeatForever*>(a.get())) return nullptr;
        total += static_cast<double>(a->getDuration());
        s->actions_.push_back(a);
        s->ends_.push_back(total);
    }
    if (s->actions_.empty() || !s->initWithDuration(static_cast<float>(total))) return nullptr;
    return s;
}

RefPtr<Action> Sequence::clone() const {
    std::vector<RefPtr<Action>> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

RefPtr<Action> Sequence::reverse() const {
    std::vector<RefPtr<Action>> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        RefPtr<Action> r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    // Infinity finishes every child still left, whatever rounding did to the totals.
    const double time = t >= 1 ? std::numeric_limits<double>::infinity()
                               : static_cast<double>(t) * static_cast<double>(duration_);
    while (current_ < actions_.size() && target_) {
        Action* a = actions_[current_].get();
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double end = ends_[current_];
        // With durations 1 and 2 the ends are 1 and 3: t = 0.5 gives time 1.5, which finishes the
        // first child and passes (1.5 - 1) / 2 = 0.25 to the second. A zero-length child ends
        // where the one before it did, so it finishes here and never reaches the division below.
        if (time + kSlack >= end) {
            a->update(1);
            a->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        const auto duration = static_cast<double>(a->getDuration());
        const double begin = end - duration;
        a->update(static_cast<float>((time - begin) / duration));
        return;
    }
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

}  // namespace vmq
