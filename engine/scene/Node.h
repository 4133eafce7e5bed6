#pragma once
// Node: the element of the scene graph. A node has a place in its parent (position, rotation,
// scale, anchor), a content rectangle, opacity, colour, visibility, a z-order among its
// siblings, a tag and a name; it holds its children and can run actions, schedules and input
// listeners.
//
//   auto ring = vmq::Sprite::create("ring.png");
//   ring->setPosition(270, 152);
//   ring->setRotation(30);              // degrees clockwise
//   layer->addChild(ring, 2, "ring");   // the parent now holds it
//   ring->runAction(vmq::RotateBy::create(1.0f, 360));
//
// Positions are design points in the parent's space (y up). The anchor point is a fraction of
// the content size (0,0 bottom-left, 0.5,0.5 centre): position, rotation and scale refer to it.
// A node is "running" while it is part of the scene on top of the director's stack; schedules,
// actions and listeners of a node that is not running wait (unless it opted out with
// setPausedWhenCovered(false) and its scene is only covered).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/TransformTrail.h"

namespace vmq {

class Action;
class Renderer;
class EventListener;

class Node : public Ref {
  public:
    /// A plain node: no content, anchor (0,0), size 0.
    [[nodiscard]] static RefPtr<Node> create();
    /// Set-up after construction; factories return null when it returns false.
    virtual bool init() { return true; }

    // --- children -------------------------------------------------------------------------
    /// Adds `child` with its own z-order. The parent holds it. A child that already has a
    /// parent is refused (logged).
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder, int tag = -1);
    void addChild(Node* child, int localZOrder, const std::string& name);
    /// Removes this node from its parent; `cleanup` stops its actions, schedules and listeners
    /// (recursively). The node itself stays alive until the end of the frame at least.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    /// First child with this tag / name (direct children only), or null.
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    /// Depth-first search of the whole subtree (not this node itself), or null.
    [[nodiscard]] Node* findChildByNameRecursive(const std::string& name) const;
    /// Children in the order they were added (drawing sorts them by z-order, then that order).
    [[nodiscard]] const std::vector<RefPtr<Node>>& children() const { return children_; }
    [[nodiscard]] const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    [[nodiscard]] size_t getChildrenCount() const { return children_.size(); }
    [[nodiscard]] Node* getParent() const { return parent_; }
    /// The root of the tree this node is in (the scene when attached).
    [[nodiscard]] Node* getRoot();

    // --- geometry -------------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    [[nodiscard]] Vec2 getPosition() const { return position_; }
    [[nodiscard]] float getPositionX() const { return position_.x; }
    [[nodiscard]] float getPositionY() const { return position_.y; }
    /// Degrees clockwise.
    void setRotation(float degrees);
    [[nodiscard]] float getRotation() const { return rotation_; }
    /// Uniform scale; a negative factor mirrors.
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    /// The x scale (getScale() asserts nothing: it returns x, as most callers mean uniform).
    [[nodiscard]] float getScale() const { return scaleX_; }
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }
    /// Fraction of the content size; (0,0) for plain nodes, (0.5,0.5) for sprites and labels.
    void setAnchorPoint(Vec2 anchor);
    [[nodiscard]] Vec2 getAnchorPoint() const { return anchor_; }
    /// The anchor in points of the content rectangle.
    [[nodiscard]] Vec2 getAnchorPointInPoints() const;
    /// Layers and scenes keep their position at their bottom-left corner whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size size);
    [[nodiscard]] Size getContentSize() const { return size_; }

    /// Axis-aligned box, in the parent's space, of the transformed content rectangle.
    [[nodiscard]] Rect getBoundingBox() const;
    /// Local space -> parent space (cached until a geometry setter runs).
    [[nodiscard]] const AffineTransform& getNodeToParentTransform() const;
    [[nodiscard]] AffineTransform getParentToNodeTransform() const;
    /// Local space -> world (the root's space: design points on screen for a running scene).
    [[nodiscard]] AffineTransform getNodeToWorldTransform() const;
    [[nodiscard]] AffineTransform getWorldToNodeTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 local) const;
    /// As convertToNodeSpace, relative to the anchor point.
    [[nodiscard]] Vec2 convertToNodeSpaceAR(Vec2 world) const;
    [[nodiscard]] Vec2 convertToWorldSpaceAR(Vec2 local) const;

    /// Position, rotation and scale now.
    [[nodiscard]] Pose getPose() const { return {position_, rotation_, scaleX_, scaleY_}; }
    /// Where a frame drawn at game time `time` shows the node: between the places it had
    /// then, as its changes were stamped by the MotionClock (its pose now when it has not
    /// changed since). Changes before its first draw, and while game time stands still, show
    /// at once.
    [[nodiscard]] Pose getPoseAt(double time) const;

    // --- look -----------------------------------------------------------------------------
    /// 0 (transparent) .. 255 (opaque).
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    [[nodiscard]] uint8_t getOpacity() const { return opacity_; }
    /// The opacity used by the last draw (own × inherited when the parent cascades).
    [[nodiscard]] uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    /// When on, children are drawn with this node's opacity multiplied in. Off for plain
    /// nodes, layers and sprites; on for menus, menu items and labels.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    /// Tint multiplied into the node's pixels (white = unchanged).
    virtual void setColor(Color3B color) { color_ = color; }
    [[nodiscard]] Color3B getColor() const { return color_; }
    void setVisible(bool visible) { visible_ = visible; }
    [[nodiscard]] bool isVisible() const { return visible_; }
    /// Siblings draw in ascending z-order; equal z keeps the order they were added (or had
    /// their z set) in.
    void setLocalZOrder(int z);
    [[nodiscard]] int getLocalZOrder() const { return z_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    [[nodiscard]] const std::string& getName() const { return name_; }

    // --- life in the running scene ----------------------------------------------------------
    /// True between onEnter and onExit: the node is part of the scene on top of the stack.
    [[nodiscard]] bool isRunning() const { return running_; }
    /// Called when the node becomes part of the running scene. Overrides must call the base.
    virtual void onEnter();
    /// Called when it stops being part of it (removed, or its scene covered or popped).
    /// Overrides must call the base.
    virtual void onExit();
    /// Stops actions, schedules and listeners of this node and its subtree.
    virtual void cleanup();
    /// Default true. False keeps this node's schedules, actions and listeners running while
    /// its scene is covered by a pushed scene (not when it is removed or popped).
    void setPausedWhenCovered(bool paused) { pausedWhenCovered_ = paused; }
    [[nodiscard]] bool isPausedWhenCovered() const { return pausedWhenCovered_; }
    /// Suspends / resumes this node's schedules, actions and listeners (not its children's).
    void pause();
    void resume();
    /// True while schedules and actions of this node wait.
    [[nodiscard]] bool isSchedulingPaused() const { return paused_; }
    /// True when this node's listeners receive events now.
    [[nodiscard]] bool isActiveForEvents() const { return !paused_ && (running_ || coveredKept_); }

    /// Called every frame after scheduleUpdate, with the frame time in seconds.
    virtual void update(float /*dt*/) {}

    // --- drawing --------------------------------------------------------------------------
    /// Draws this node and its subtree; `parentToWorld` maps the parent's space to design
    /// points; `inheritedOpacity` is what a cascading parent passes down.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint8_t inheritedOpacity = 255);
    /// Draws this node's own content; `nodeToWorld` maps its content space to design points.
    virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/) {}

    // --- actions --------------------------------------------------------------------------
    /// Starts `action` on this node (it holds the node until it ends). Returns the action.
    Action* runAction(Action* action);
    /// Stops the action (its stop() runs) and forgets it. Unknown actions are ignored.
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] int getNumberOfRunningActions() const;

    // --- schedules ------------------------------------------------------------------------
    using Callback = std::function<void(float dt)>;
    /// Calls update(dt) every unpaused frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    /// Calls `fn` every `interval` seconds (0 = every frame), forever, under `key`. When `key`
    /// is still scheduled only its interval changes. `fn` receives the interval (or, for
    /// interval 0, the frame time).
    void schedule(Callback fn, float interval, const std::string& key);
    /// As above, every frame.
    void schedule(Callback fn, const std::string& key) { schedule(std::move(fn), 0, key); }
    /// Full form: first call after `delay` (0: after one interval), then `repeat` more calls
    /// (kRepeatForever for endless).
    void schedule(Callback fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    /// Calls `fn` once, `delay` seconds from now.
    void scheduleOnce(Callback fn, float delay, const std::string& key);
    /// Unscheduling a key that is not scheduled does nothing.
    void unschedule(const std::string& key);
    /// Every keyed callback and the per-frame update.
    void unscheduleAllCallbacks();
    [[nodiscard]] bool isScheduled(const std::string& key) const;

    // --- input ----------------------------------------------------------------------------
    /// Registers a listener with scene-graph priority: topmost drawn node first.
    void addTouchListener(EventListener* listener);
    /// Registers a key listener tied to this node's life and pause state.
    void addKeyListener(EventListener* listener);

    /// True when input listeners are registered for this node.
    [[nodiscard]] bool hasListeners() const { return listenerCount_ > 0; }

    /// Sorts children by (z, arrival) when they changed; drawing and hit order use it.
    void sortChildrenIfNeeded();
    /// While the director covers a scene, onExit keeps opted-out nodes active.
    static void setCoveringExit(bool covering);

  protected:
    Node();
    ~Node() override;

    /// Marks the cached transform stale (call after changing geometry in a subclass).
    void transformChanged() { transformDirty_ = true; }

    Vec2 position_;
    float rotation_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    Vec2 anchor_;
    Size size_;
    bool ignoreAnchor_ = false;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    bool visible_ = true;

  private:
    friend class Scheduler;
    friend class ActionManager;
    friend class EventDispatcher;

    void insertChild(Node* child, int z);
    void poseChanged(const Pose& before);
    /// The node-to-parent transform a frame drawn at MotionClock::drawTime() uses.
    [[nodiscard]] AffineTransform drawnToParentTransform() const;
    void detachChild(size_t index, bool cleanup);

    std::vector<RefPtr<Node>> children_;
    Node* parent_ = nullptr;
    int z_ = 0;
    uint64_t arrival_ = 0;
    int tag_ = -1;
    std::string name_;
    bool childrenDirty_ = false;
    bool running_ = false;
    bool paused_ = true;
    bool coveredKept_ = false;
    bool pausedWhenCovered_ = true;
    mutable bool transformDirty_ = true;
    mutable AffineTransform toParent_;
    std::unique_ptr<TransformTrail> trail_;  // only once it moves after its first draw
    bool drawn_ = false;
    // Book-keeping of the scheduler, action manager and dispatcher, so nodes without any skip
    // their searches.
    int actionCount_ = 0;
    int timerCount_ = 0;
    int listenerCount_ = 0;
};

}  // namespace vmq
