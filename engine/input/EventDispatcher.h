#pragma once
// Delivers touches and keys to listeners. Reached through Director::instance().eventDispatcher().
//
// Order for a new touch: fixed-priority listeners below 0 (lowest first), then scene-graph
// listeners from the topmost drawn node down (of the running scene; then of covered scenes'
// nodes that opted out of pausing), then fixed priorities 0 and above. Listeners of nodes that
// are not running (or paused, or hidden with an ancestor) are skipped. A claimed touch's moves
// and end go to the listeners that claimed it; one whose node stopped running meanwhile gets
// onTouchCancelled instead.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace vmq {

class EventListenerKeyboard;
class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers `listener` for `node` (usually through Node::addTouchListener). A listener
    /// can be registered once; a second registration is refused (logged).
    void addSceneGraphListener(EventListener* listener, Node* node);
    /// Registers `listener` with a fixed priority (lower hears first; not 0 by convention).
    void addFixedPriority(EventListener* listener, int priority);
    void removeListener(EventListener* listener);
    void removeListenersForNode(const Node* node);
    void removeAll();

    /// Delivers one touch event; `location` in design points.
    void dispatchTouch(TouchPhase phase, int id, Vec2 location);
    /// Ends every touch in progress with onTouchCancelled.
    void cancelAllTouches();
    void dispatchKey(KeyCode key, bool pressed);
    /// Typed text (UTF-8) to every keyboard listener that hears text.
    void dispatchText(const std::string& text);

    [[nodiscard]] size_t listenerCount() const;

  private:
    struct Entry {
        RefPtr<EventListener> listener;
        Node* node = nullptr;
        int priority = 0;
        uint64_t order = 0;
        bool dead = false;
    };
    struct Claim {
        Touch touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> listeners;
    };

    [[nodiscard]] bool active(const Entry& e) const;
    void ordered(EventListener::Kind kind, std::vector<RefPtr<EventListener>>& out);
    /// Hands each active keyboard listener, in order, to `hear`.
    void toKeyboards(const std::function<void(EventListenerKeyboard&)>& hear);
    [[nodiscard]] const Entry* entryOf(const EventListener* l) const;
    void collect();

    std::vector<Entry> entries_;
    std::unordered_map<int, Claim> touches_;
    uint64_t nextOrder_ = 0;
    int dispatching_ = 0;
};

}  // namespace vmq
