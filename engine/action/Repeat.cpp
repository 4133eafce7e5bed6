/*
 * Maps the overall fraction onto successive runs of one inner action, starting and stopping it for
 * each run. One long frame can finish several runs.
 */
#include "engine/action/Repeat.h"

#include <limits>

#include "engine/action/RepeatForever.h"

namespace vmq {
namespace {
constexpr double kSlack = 1e-6;
}

RefPtr<Repeat> Repeat::create(Action* action, unsigned times) {
    // Runs are driven through update(), which RepeatForever does not override, so it would make no
    // progress here.
    if (!action || dynamic_cast<const RepeatForever*>(action)) return nullptr;
    RefPtr<Repeat> r = makeRef<Repeat>();
    if (!r->initWithDuration(action->getDuration() * static_cast<float>(times))) return nullptr;
    r->inner_ = action;
    r->times_ = times;
    return r;
}

RefPtr<Action> Repeat::clone() const {
    return create(inner_->clone(), times_);
}

RefPtr<Action> Repeat::reverse() const {
    RefPtr<Action> r = inner_->reverse();
    return r ? RefPtr<Action>(create(r, times_)) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
    // With 3 times, t = 0.5 gives loops 1.5: the first run is completed and the second is updated
    // to 0.5. Infinity at the end completes the remaining runs whatever the rounding.
    const double loops =
        t >= 1 ? std::numeric_limits<double>::infinity() : double(t) * double(times_);
    while (done_ < times_ && target_) {
        if (loops + kSlack >= done_ + 1.0) {
            inner_->update(1);
            inner_->stop();
            ++done_;
            if (done_ < times_) inner_->startWithTarget(target_);
            continue;
        }
        inner_->update(static_cast<float>(loops - done_));
        return;
    }
}

void Repeat::stop() {
    // After the last run the inner action has already been stopped, so only an unfinished run is
    // stopped here.
    if (done_ < times_) {
        inner_->stop();
        done_ = times_;
    }
    ActionInterval::stop();
}

}  // namespace vmq
