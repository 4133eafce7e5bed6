/*
 * Keeps the scene tree and passes entering, leaving, cleanup and drawing down from parent to
 * child. Parents hold children by RefPtr, while children point back with a raw pointer. Pose
 * setters mark the cached transform stale and pass the old pose to poseChanged, which may record
 * it in a trail; coordinate queries use the current pose, but visit draws with the pose the trail
 * gives for the draw time. Actions, schedules and listeners are registered with the Director's
 * managers, and the node's counts let it skip needless calls to them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/time/MotionClock.h"
#include "engine/time/Scheduler.h"

namespace vmq {
namespace {

// One counter serves every node, so arrival numbers are unique and comparable between any two
// siblings. The first value handed out is 1.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Shared by all nodes and read in onExit, so it has to be set before the exit pass it should
// affect and cleared after it.
bool& coveringExit() {
    static bool covering = false;
    return covering;
}

}  // namespace

// When init() fails, the local RefPtr drops the half-made node and the caller gets null.
RefPtr<Node> Node::create() {
    RefPtr<Node> n(new Node());
    return n->init() ? n : nullptr;
}

Node::Node() = default;

// A child can outlive its parent when someone else holds a reference, so its raw back pointer is
// cleared here. The counts keep a node that registered nothing from reaching for the Director
// during destruction.
Node::~Node() {
    for (auto& c : children_) c->parent_ = nullptr;
    if (timerCount_ > 0) Director::instance().scheduler().unscheduleAllForTarget(this);
    if (listenerCount_ > 0) Director::instance().eventDispatcher().removeListenersForNode(this);
}

void Node::setCoveringExit(bool covering) {
    coveringExit() = covering;
}

// --- children -------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) addChild(child, child->z_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

// Refuses a child that already has a parent, so a node never sits in two child lists; moving one
// means removing it first. The new child goes at the end of the list and is put in z-order later,
// by sortChildrenIfNeeded.
void Node::insertChild(Node* child, int z) {
    if (child->parent_) {
        logWarning("addChild: node '{}' already has a parent; not added again", child->name_);
        return;
    }
    if (child == this) return;
    children_.emplace_back(child);
    child->parent_ = this;
    child->z_ = z;
    child->arrival_ = nextArrival();
    childrenDirty_ = true;
    // Comes last because onEnter may look at the parent, the z-order or the siblings, which are
    // all in place by now.
    if (running_) child->onEnter();
}

// Exit and cleanup run while the child is still linked, so overrides can still reach the parent.
// The local RefPtr holds the child once erase drops the list's reference.
void Node::detachChild(size_t index, bool cleanup) {
    RefPtr<Node> child = children_[index];
    // A node kept active under a covering scene has running_ false but still receives events, so
    // it needs this exit as well to become paused.
    if (child->running_ || child->coveredKept_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    // Keep it alive to the end of the frame: the caller may be one of its own callbacks.
    Director::instance().deferRelease(child.get());
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Each child is checked before its own subtree, and that subtree before the next sibling, so a
// deep match under the first child wins over a direct match on the second.
Node* Node::findChildByNameRecursive(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* found = c->findChildByNameRecursive(name)) return found;
    }
    return nullptr;
}

Node* Node::getRoot() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

void Node::sortChildrenIfNeeded() {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(),
                     [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
                         // With (z, arrival) pairs (1, 7), (0, 9) and (1, 3), the order becomes
                         // (0, 9), (1, 3), (1, 7).
                         return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
                     });
    childrenDirty_ = false;
}

// The fresh arrival number moves the node behind all siblings of equal z in the order, so it draws
// after them, even when z is unchanged.
void Node::setLocalZOrder(int z) {
    z_ = z;
    arrival_ = nextArrival();
    if (parent_) parent_->childrenDirty_ = true;
}

// --- geometry -------------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    // Taken before the fields change, since the trail needs both ends of the move.
    const Pose before = getPose();
    position_ = p;
    transformDirty_ = true;
    poseChanged(before);
}

void Node::setRotation(float degrees) {
    const Pose before = getPose();
    rotation_ = degrees;
    transformDirty_ = true;
    poseChanged(before);
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    const Pose before = getPose();
    scaleX_ = sx;
    scaleY_ = sy;
    transformDirty_ = true;
    poseChanged(before);
}

// Before the first draw, or while the clock is still, the trail is emptied so that the new pose
// shows at once instead of being blended from the old one. Otherwise the change is noted with the
// clock's time and span, and the trail is allocated on first use.
void Node::poseChanged(const Pose& before) {
    const MotionClock::Moment& m = MotionClock::moment();
    if (!drawn_ || m.still) {
        if (trail_) trail_->clear();
        return;
    }
    if (!trail_) trail_ = std::make_unique<TransformTrail>();
    trail_->note(before, getPose(), m.time, m.span);
}

Pose Node::getPoseAt(double time) const {
    Pose p;
    if (trail_ && trail_->poseAt(time, p)) return p;
    return getPose();
}

void Node::setScaleX(float sx) {
    setScale(sx, scaleY_);
}
void Node::setScaleY(float sy) {
    setScale(scaleX_, sy);
}

// The anchor is not part of Pose, so a change skips the trail and affects the next draw in full.
// The same holds for the content size.
void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * size_.width, anchor_.y * size_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

void Node::setContentSize(Size size) {
    size_ = size;
    transformDirty_ = true;
}

namespace {

// Clockwise rotation in a y-up space, scale applied first, about the anchor point.
AffineTransform composeTransform(const Pose& p, Vec2 anchorInPoints, bool ignoreAnchor) {
    float c = 1, s = 0;
    if (p.rotation != 0) {
        const float r = degToRad(p.rotation);
        c = std::cos(r);
        s = std::sin(r);
    }
    AffineTransform t;
    // At 90 degrees and scale 1, c is 0 and s is 1, so a is 0 and b is -1: the local point (1, 0)
    // turns to (0, -1), which is clockwise with y up.
    t.a = c * p.scaleX;
    t.b = -s * p.scaleX;
    t.c = s * p.scaleY;
    t.d = c * p.scaleY;
    const Vec2 ap = anchorInPoints;
    // Places the anchor point on the position. For position (100, 50), size 40 x 20, anchor (0.5,
    // 0.5) and no rotation or scaling, the origin lands at (80, 40). With ignoreAnchor the anchor
    // offset is added back, giving (100, 50), though rotation and scale still turn about the
    // anchor.
    t.tx = p.position.x - (t.a * ap.x + t.c * ap.y) + (ignoreAnchor ? ap.x : 0);
    t.ty = p.position.y - (t.b * ap.x + t.d * ap.y) + (ignoreAnchor ? ap.y : 0);
    return t;
}

}  // namespace

const AffineTransform& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        toParent_ = composeTransform(getPose(), getAnchorPointInPoints(), ignoreAnchor_);
        transformDirty_ = false;
    }
    return toParent_;
}

// Not cached, because the result depends on the draw time as well as on the node. It can differ
// from getNodeToParentTransform while a move is being smoothed, so the drawn place and the one
// used for conversions may briefly disagree.
AffineTransform Node::drawnToParentTransform() const {
    Pose p;
    if (trail_ && trail_->poseAt(MotionClock::drawTime(), p))
        return composeTransform(p, getAnchorPointInPoints(), ignoreAnchor_);
    return getNodeToParentTransform();
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0, 0, size_.width, size_.height});
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getWorldToNodeTransform().apply(world);
}
Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}
Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

// --- life -----------------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    coveredKept_ = false;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
    resume();
}

void Node::onExit() {
    // Must be worked out before running_ is cleared. A kept node that exits a second time has
    // running_ false, so it falls to the other branch and is paused.
    const bool keep = coveringExit() && !pausedWhenCovered_ && running_;
    running_ = false;
    if (keep) {
        coveredKept_ = true;
    } else {
        coveredKept_ = false;
        pause();
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
}

// Leaves running_ alone but pauses the node, so anything registered afterwards waits until onEnter
// or resume().
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (listenerCount_ > 0) Director::instance().eventDispatcher().removeListenersForNode(this);
    coveredKept_ = false;
    paused_ = true;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

void Node::pause() {
    // Only a flag changes; registrations stay in place, which is what lets resume() carry on with
    // them.
    paused_ = true;
}
void Node::resume() {
    paused_ = false;
}

// --- drawing --------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                 uint8_t inheritedOpacity) {
    // A hidden node skips its whole subtree and does not count as drawn, so moves made before it
    // is first shown leave no trail.
    if (!visible_) return;
    drawn_ = true;
    const AffineTransform world = parentToWorld * drawnToParentTransform();
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under an inherited 128 gives 16384 / 255 = 64.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * inheritedOpacity / 255);
    // Without cascading, children start again from 255, so opacity inherited from higher up stops
    // here too.
    const uint8_t pass = cascadeOpacity_ ? displayedOpacity_ : 255;
    // The two loops below split the list at the first z that is not negative, which works only on
    // sorted children. Negative z draws behind this node's own content, zero and above in front.
    sortChildrenIfNeeded();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        children_[i]->visit(renderer, world, pass);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, pass);
}

// --- actions --------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::instance().actionManager().addAction(action, this);
    return action;
}

void Node::stopAction(Action* action) {
    if (action && actionCount_ > 0) Director::instance().actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (actionCount_ > 0) Director::instance().actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    if (actionCount_ > 0) Director::instance().actionManager().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    if (actionCount_ == 0) return nullptr;
    return Director::instance().actionManager().getActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const {
    return actionCount_;
}

// --- schedules ------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    Director::instance().scheduler().scheduleUpdate(this);
}
void Node::unscheduleUpdate() {
    if (timerCount_ > 0) Director::instance().scheduler().unscheduleUpdate(this);
}

void Node::schedule(Callback fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(Callback fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::instance().scheduler().schedule(std::move(fn), this, interval, repeat, delay, key);
}

void Node::scheduleOnce(Callback fn, float delay, const std::string& key) {
    // The delay is passed as the interval with no repeats, so the single call comes after one
    // interval: a delay of 2.5 fires once at 2.5 seconds.
    Director::instance().scheduler().schedule(std::move(fn), this, delay, 0, 0, key);
}

void Node::unschedule(const std::string& key) {
    if (timerCount_ > 0) Director::instance().scheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (timerCount_ > 0) Director::instance().scheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return timerCount_ > 0 && Director::instance().scheduler().isScheduled(key, this);
}

// --- input ----------------------------------------------------------------------------------

void Node::addTouchListener(EventListener* listener) {
    Director::instance().eventDispatcher().addSceneGraphListener(listener, this);
}

// Makes the same registration as addTouchListener; nothing here checks the kind of listener.
void Node::addKeyListener(EventListener* listener) {
    Director::instance().eventDispatcher().addSceneGraphListener(listener, this);
}

}  // namespace vmq
