#pragma once
// Holds the running actions of every node and steps them each unpaused frame. A running action
// holds its target node; removed actions are released only after the current step, so an
// action may stop itself or its node's other actions from inside its own update.

#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"

namespace vmq {

class Node;

class ActionManager {
  public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    /// Starts `action` on `target` (startWithTarget runs now; the first step is next frame's).
    void addAction(Action* action, Node* target);
    /// Stops (stop() runs) and forgets the action; unknown actions are ignored.
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] size_t runningActionCount() const;

    /// Steps every action whose target is not paused.
    void update(float dt);
    /// Forgets every action without stopping it (director reset).
    void clear();

  private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
    };
    void retire(size_t index, bool callStop);
    void compact();

    // Entries are compacted only when the outermost call returns, so nested calls (an action
    // stopping others from its stop() or update) never see indices shift under them.
    struct Busy {
        explicit Busy(ActionManager& m) : m_(m) { ++m_.depth_; }
        ~Busy() {
            if (--m_.depth_ == 0) m_.compact();
        }
        ActionManager& m_;
    };

    std::vector<Entry> entries_;
    std::vector<Entry> retired_;
    int depth_ = 0;
    bool holes_ = false;
};

}  // namespace vmq
