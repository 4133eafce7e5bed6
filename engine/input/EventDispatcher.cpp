/*
 * Keeps the registered input listeners in one list and hands touches, keys and text to them in
 * order. A new touch goes down a freshly sorted list until a swallowing listener claims it; the
 * claimants are stored under the touch id, and later events of that touch go to them alone.
 * Callbacks may add or remove listeners, so a dispatch works on a copied list, removal during it
 * only marks entries dead, and the marked ones are swept once the outermost dispatch has finished.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace vmq {
namespace {

// Nodes with listeners, topmost drawn first (the reverse of the drawing order).
void walkTopmostFirst(Node* n, std::unordered_map<const Node*, int>& rank, int& next) {
    // A hidden node ends the walk for its whole subtree: neither it nor its descendants get a
    // rank.
    if (!n->isVisible()) return;
    n->sortChildrenIfNeeded();
    const auto& kids = n->children();
    size_t i = kids.size();
    // Children at z 0 and above are drawn over their parent, so they are ranked before it, the
    // negative ones after it. With children at z -1, 0 and 2 the order is 2, 0, the parent, -1.
    while (i > 0 && kids[i - 1]->getLocalZOrder() >= 0)
        walkTopmostFirst(kids[--i].get(), rank, next);
    if (n->hasListeners()) rank.emplace(n, next++);
    while (i > 0) walkTopmostFirst(kids[--i].get(), rank, next);
}

}  // namespace

void EventDispatcher::addSceneGraphListener(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) {
        logWarning("an input listener can be registered only once; ignored");
        return;
    }
    listener->registered_ = true;
    // The entry owns the listener but holds the node as a plain pointer, so the node's entries
    // must be removed before the node is freed; active() follows that pointer.
    entries_.push_back({RefPtr<EventListener>(listener), node, 0, nextOrder_++, false});
    ++node->listenerCount_;
}

void EventDispatcher::addFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (listener->registered_) {
        logWarning("an input listener can be registered only once; ignored");
        return;
    }
    listener->registered_ = true;
    entries_.push_back({RefPtr<EventListener>(listener), nullptr, priority, nextOrder_++, false});
}

void EventDispatcher::removeListener(EventListener* listener) {
    for (Entry& e : entries_) {
        if (!e.dead && e.listener.get() == listener) {
            e.dead = true;
            // Cleared at once, so the listener can be registered again even in mid-dispatch:
            // entryOf() passes over the dead entry and finds the new one.
            e.listener->registered_ = false;
            if (e.node) --e.node->listenerCount_;
            e.node = nullptr;
        }
    }
    collect();
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    for (Entry& e : entries_) {
        if (!e.dead && e.node == node) {
            e.dead = true;
            e.listener->registered_ = false;
            --e.node->listenerCount_;
            e.node = nullptr;
        }
    }
    collect();
}

void EventDispatcher::removeAll() {
    for (Entry& e : entries_) {
        if (e.dead) continue;
        e.dead = true;
        e.listener->registered_ = false;
        if (e.node) --e.node->listenerCount_;
        e.node = nullptr;
    }
    // Unlike cancelAllTouches(), this forgets open touches without calling onTouchCancelled.
    touches_.clear();
    collect();
}

size_t EventDispatcher::listenerCount() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += e.dead ? 0 : 1;
    return n;
}

void EventDispatcher::collect() {
    // Nested calls leave the dead entries in place; the call that ends the outermost dispatch
    // sweeps them.
    if (dispatching_ > 0) return;
    // Swap dead entries out before releasing them: a listener's closure may own nodes whose
    // destructors come back here.
    std::vector<Entry> dead;
    for (Entry& e : entries_)
        if (e.dead) dead.push_back(std::move(e));
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.dead || !e.listener; }),
                   entries_.end());
}

bool EventDispatcher::active(const Entry& e) const {
    if (e.dead || !e.listener->isEnabled()) return false;
    return !e.node || e.node->isActiveForEvents();
}

// The result points into entries_, so it holds only until a callback registers a listener (the
// vector may grow) or collect() runs. Look it up again for each listener.
const EventDispatcher::Entry* EventDispatcher::entryOf(const EventListener* l) const {
    for (const Entry& e : entries_)
        if (!e.dead && e.listener.get() == l) return &e;
    return nullptr;
}

void EventDispatcher::ordered(EventListener::Kind kind, std::vector<RefPtr<EventListener>>& out) {
    out.clear();
    std::unordered_map<const Node*, int> rank;
    int next = 0;
    if (Node* scene = Director::instance().runningScene()) walkTopmostFirst(scene, rank, next);
    struct Item {
        int group;
        long long key;
        uint64_t order;
        EventListener* l;
    };
    std::vector<Item> items;
    for (const Entry& e : entries_) {
        if (e.listener->kind() != kind || !active(e)) continue;
        if (!e.node) {
            // Group 0 holds the negative priorities, 1 the scene graph, 2 the rest: priorities -5,
            // -1, 0 and 3 are heard as -5, -1, the nodes, 0, 3. Registration order settles ties.
            items.push_back({e.priority < 0 ? 0 : 2, e.priority, e.order, e.listener.get()});
            continue;
        }
        // An active node without a rank is heard only if it is not running. Its key starts at the
        // largest int, which puts it behind the ranked nodes, earlier registrations first. A
        // running node under a hidden ancestor has no rank either and is left out.
        auto it = rank.find(e.node);
        if (it != rank.end())
            items.push_back({1, it->second, e.order, e.listener.get()});
        else if (!e.node->isRunning())  // a covered scene's node that keeps running
            items.push_back({1, std::numeric_limits<int>::max() + static_cast<long long>(e.order),
                             e.order, e.listener.get()});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.key != b.key) return a.key < b.key;
        return a.order < b.order;
    });
    for (const Item& i : items) out.emplace_back(i.l);
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 location) {
    ++dispatching_;
    if (phase == TouchPhase::Began) {
        // A finger that goes down again without having gone up: end the stale one first.
        if (touches_.count(id)) {
            // Lowered around the nested call so that its collect() can sweep; this dispatch has
            // built no list yet.
            --dispatching_;
            dispatchTouch(TouchPhase::Cancelled, id, location);
            ++dispatching_;
        }
        Claim claim{Touch(id, location), {}};
        std::vector<RefPtr<EventListener>> list;
        ordered(EventListener::Kind::TouchOneByOne, list);
        for (auto& l : list) {
            auto* t = static_cast<EventListenerTouchOneByOne*>(l.get());
            // An earlier callback may have removed or disabled this listener, so it is checked
            // again at its turn.
            const Entry* e = entryOf(t);
            if (!e || !active(*e) || !t->onTouchBegan) continue;
            if (t->onTouchBegan(claim.touch)) {
                claim.listeners.emplace_back(t);
                // A claim without swallowing lets the touch go on, so several listeners can claim
                // the same one.
                if (t->isSwallowTouches()) break;
            }
        }
        if (!claim.listeners.empty()) touches_[id] = std::move(claim);
    } else {
        auto it = touches_.find(id);
        if (it != touches_.end()) {
            // Taken out of the map while callbacks run: they may change touches_, and a reference
            // into it could dangle.
            Claim claim = std::move(it->second);
            touches_.erase(it);
            claim.touch.moveTo(location);
            const bool ending = phase != TouchPhase::Moved;
            for (auto& t : claim.listeners) {
                const Entry* e = entryOf(t.get());
                if (!e) continue;
                // A listener no longer active gets onTouchCancelled in place of a move or an end.
                // One that was removed has no entry and hears nothing.
                const bool live = active(*e);
                if (phase == TouchPhase::Moved && live) {
                    if (t->onTouchMoved) t->onTouchMoved(claim.touch);
                } else if (phase == TouchPhase::Ended && live) {
                    if (t->onTouchEnded) t->onTouchEnded(claim.touch);
                } else if (phase == TouchPhase::Cancelled || ending || !live) {
                    if (t->onTouchCancelled) t->onTouchCancelled(claim.touch);
                }
            }
            if (!ending) {
                // Listeners whose node stopped running were told "cancelled": drop them.
                std::erase_if(claim.listeners, [this](const auto& t) {
                    const Entry* e = entryOf(t.get());
                    return !e || !active(*e);
                });
                // With no claimant left the touch is not put back, and its later events are
                // ignored.
                if (!claim.listeners.empty()) touches_[id] = std::move(claim);
            }
        }
    }
    --dispatching_;
    collect();
}

void EventDispatcher::cancelAllTouches() {
    // Copied first, because each dispatch erases from touches_ and would break a loop over it.
    std::vector<std::pair<int, Vec2>> open;
    for (const auto& [id, c] : touches_) open.emplace_back(id, c.touch.location());
    for (const auto& [id, at] : open) dispatchTouch(TouchPhase::Cancelled, id, at);
}

void EventDispatcher::toKeyboards(const std::function<void(EventListenerKeyboard&)>& hear) {
    ++dispatching_;
    std::vector<RefPtr<EventListener>> list;
    ordered(EventListener::Kind::Keyboard, list);
    for (auto& l : list) {
        auto* k = static_cast<EventListenerKeyboard*>(l.get());
        const Entry* e = entryOf(k);
        if (e && active(*e)) hear(*k);
    }
    --dispatching_;
    collect();
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    toKeyboards([key, pressed](EventListenerKeyboard& k) {
        if (pressed && k.onKeyPressed) k.onKeyPressed(key);
        if (!pressed && k.onKeyReleased) k.onKeyReleased(key);
    });
}

void EventDispatcher::dispatchText(const std::string& text) {
    toKeyboards([&text](EventListenerKeyboard& k) {
        if (k.onText) k.onText(text);
    });
}

}  // namespace vmq
