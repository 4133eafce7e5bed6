/*
 * Runs the actions of all nodes from one list, entries_, which may change while it is being
 * walked. A removal goes through retire(), which blanks the slot and parks the entry in retired_,
 * so indexes stay valid; compact() later erases the blanks and releases the parked entries. Each
 * running entry counts once in its target's actionCount_, so whatever adds or drops an entry must
 * change that count too.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace vmq {

ActionManager::~ActionManager() {
    clear();
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    Busy busy(*this);
    // Holds the action while its old entry is retired. That entry goes without stop(), since the
    // action carries on with the new target.
    RefPtr<Action> keep(action);
    // An action runs on one target at a time: restarting one that runs moves it.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action.get() == action) retire(i, false);
    entries_.push_back({keep, RefPtr<Node>(target)});
    ++target->actionCount_;
    // Comes last, so an action that removes itself while starting is already listed and counted.
    action->startWithTarget(target);
}

void ActionManager::retire(size_t index, bool callStop) {
    Entry& e = entries_[index];
    if (!e.action) return;
    // The slot is emptied and the count lowered before stop() runs, because stop() may call back
    // into the manager. A second removal then finds nothing, and `e` is not used again should
    // entries_ have grown.
    Entry gone = std::move(e);
    e = Entry{};
    holes_ = true;
    --gone.target->actionCount_;
    if (callStop) gone.action->stop();
    // Parked, not released: the action may be the one whose step() is still running.
    retired_.push_back(std::move(gone));
}

void ActionManager::removeAction(Action* action) {
    Busy busy(*this);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action.get() == action) {
            retire(i, true);
            return;
        }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Busy busy(*this);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action && entries_[i].target.get() == target &&
            entries_[i].action->getTag() == tag) {
            retire(i, true);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Busy busy(*this);
    // The count falls with each retire(), so the walk ends as soon as the target has no actions
    // left.
    for (size_t i = 0; i < entries_.size() && target->actionCount_ > 0; ++i)
        if (entries_[i].action && entries_[i].target.get() == target) retire(i, true);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (e.action && e.target.get() == target && e.action->getTag() == tag)
            return e.action.get();
    return nullptr;
}

size_t ActionManager::runningActionCount() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += e.action ? 1U : 0U;
    return n;
}

void ActionManager::update(float dt) {
    Busy busy(*this);
    // Fixed before the loop, so an action added during this update takes its first step in the
    // next one.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Action* a = entries_[i].action.get();
        if (!a || entries_[i].target->isSchedulingPaused()) continue;
        a->step(dt);
        // The step may have removed or restarted its own action, which blanks this slot; the slot
        // is read again so that such an action is not retired here.
        if (entries_[i].action.get() == a && a->isDone()) retire(i, true);
    }
}

void ActionManager::compact() {
    if (holes_) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](const Entry& e) { return !e.action; }),
                       entries_.end());
        holes_ = false;
    }
    if (!retired_.empty()) {
        // Releasing may destroy nodes whose destructors touch the manager: swap out first.
        std::vector<Entry> old;
        old.swap(retired_);
    }
}

// Drops everything without calling stop(). Both lists are swapped into locals first, so
// destructors that reach the manager while these are released find it empty. Blank slots are
// skipped because retire() has already lowered their count.
void ActionManager::clear() {
    std::vector<Entry> old;
    old.swap(entries_);
    for (Entry& e : old)
        if (e.action) --e.target->actionCount_;
    std::vector<Entry> oldRetired;
    oldRetired.swap(retired_);
    holes_ = false;
}

}  // namespace vmq
