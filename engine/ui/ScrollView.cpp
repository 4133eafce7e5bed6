/*
 * Scrolls an inner container under a fixed viewport. Touch handlers pass finger movement to
 * motion_, which owns the clamped position and the coasting speed, and syncInner copies that
 * position to inner_. Changing the viewport, the content size or the direction goes through
 * resetMotion, which returns to the top-left corner. visit clips the content to the viewport and
 * draws the scroll bars last.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/backend/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClippingRenderer.h"

namespace vmq {

RefPtr<ScrollView> ScrollView::create(Size viewport) {
    RefPtr<ScrollView> sv(new ScrollView());
    if (!sv->init()) return nullptr;
    sv->setContentSize(viewport);
    sv->setInnerContainerSize(viewport);
    return sv;
}

bool ScrollView::init() {
    inner_ = Node::create();
    // The qualified call is needed: this class's own addChild would add inner_ to itself.
    Node::addChild(inner_.get());
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const Touch& t) {
        if (!touchEnabled_ || !worldBox().containsPoint(t.location())) return false;
        for (const Node* n = this; n; n = n->getParent())
            if (!n->isVisible()) return false;
        tracking_ = true;
        dragging_ = false;
        return true;
    };
    listener_->onTouchMoved = [this](const Touch& t) {
        if (!tracking_) return;
        const Vec2 now = convertToNodeSpace(t.location());
        if (!dragging_) {
            const Vec2 moved = now - convertToNodeSpace(t.startLocation());
            const bool h = direction_ != Direction::Vertical;
            const bool v = direction_ != Direction::Horizontal;
            // Only axes that scroll count, and the longer one decides. A move of (3, 10) starts a
            // drag in a vertical view but not in a horizontal one, and (6, 6) stays below the
            // threshold of 8 even when both axes scroll.
            const float along =
                std::max(h ? std::fabs(moved.x) : 0.0f, v ? std::fabs(moved.y) : 0.0f);
            if (along <= kDragThreshold) return;
            dragging_ = true;
            motion_.beginDrag();
            // Both components are passed on; ScrollMotion's clamping holds an axis that does not
            // scroll in place.
            motion_.dragBy(moved);
            cancelPressesBelow(inner_.get());
        } else {
            motion_.dragBy(now - convertToNodeSpace(t.previousLocation()));
        }
        syncInner();
    };
    const auto finish = [this](const Touch&) {
        if (!tracking_) return;
        tracking_ = false;
        // Ending the drag changes the speed and not the position, so inner_ needs no sync here.
        if (dragging_) motion_.endDrag();
        dragging_ = false;
    };
    listener_->onTouchEnded = finish;
    listener_->onTouchCancelled = finish;
    addTouchListener(listener_.get());
    scheduleUpdate();
    return true;
}

void ScrollView::resetMotion() {
    // The motion keeps its own copies of both sizes and must be set up again when either changes.
    // A viewport 300 high over content 500 high starts at y = -200, which puts the two top edges
    // together.
    motion_.setup(getContentSize(), inner_->getContentSize(), direction_ != Direction::Vertical,
                  direction_ != Direction::Horizontal);
    syncInner();
}

void ScrollView::syncInner() {
    inner_->setPosition(motion_.position());
}

void ScrollView::setInnerContainerSize(Size size) {
    inner_->setContentSize(size);
    resetMotion();
}

void ScrollView::setInnerContainerPosition(Vec2 p) {
    motion_.setPosition(p);
    syncInner();
}

void ScrollView::setDirection(Direction d) {
    direction_ = d;
    resetMotion();
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled && tracking_) {
        tracking_ = false;
        // Switching touch off in mid-drag acts like a release, so with inertia the content may
        // still coast.
        if (dragging_) motion_.endDrag();
        dragging_ = false;
    }
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    // inner_ is null until init has run, and resetMotion reads its size.
    if (inner_) resetMotion();
}

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

Node* ScrollView::getChildByName(const std::string& name) const {
    if (Node* n = inner_->getChildByName(name)) return n;
    // Reaches nodes attached to the view itself, such as those added through a Node pointer.
    return Node::getChildByName(name);
}

Node* ScrollView::getChildByTag(int tag) const {
    if (Node* n = inner_->getChildByTag(tag)) return n;
    return Node::getChildByTag(tag);
}

// Walks the whole subtree, because buttons may sit at any depth inside the content. A drag calls
// it once, on crossing the threshold, so that the button under the finger does not click on
// release.
void ScrollView::cancelPressesBelow(Node* node) {
    for (const auto& child : node->children()) {
        if (auto* b = dynamic_cast<Button*>(child.get())) b->cancelPress();
        cancelPressesBelow(child.get());
    }
}

Rect ScrollView::worldBox() const {
    const Size s = getContentSize();
    return getNodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

void ScrollView::update(float dt) {
    // Steps during a drag as well, because that is when the finger's speed is sampled for
    // coasting. A first frame of 6 points in 0.02 s measures 300 points per second and is blended
    // in as 180.
    motion_.step(dt);
    if (!dragging_ && motion_.isMoving()) syncInner();
}

void ScrollView::drawBar(Renderer& renderer, const AffineTransform& nodeToWorld) const {
    if (barOpacity_ == 0) return;
    const Size view = getContentSize();
    const Size content = inner_->getContentSize();
    const Vec2 pos = motion_.position();
    const Color4B color{64, 64, 64,
                        static_cast<uint8_t>(barOpacity_ * getDisplayedOpacity() / 255)};
    constexpr float kThickness = 3;
    QuadDraw q;
    q.transform = nodeToWorld;
    q.color = color;
    // The size test also keeps range above zero for the division below.
    if (direction_ != Direction::Horizontal && content.height > view.height) {
        // The bar takes the same share of the view as the view takes of the content. A view of 300
        // over content of 500 gives len 180, travel 120 and range 200.
        const float len = view.height * view.height / content.height;
        const float travel = view.height - len;
        const float range = content.height - view.height;
        // pos.y runs from -range (top in view) to 0 (bottom in view).
        const float y = travel * (1 + pos.y / range);
        // y is the distance moved down from the top. In the example, pos.y = -200 gives y = 0 and
        // a bar starting at 120, its top on the view's top edge; pos.y = -50 gives y = 90 and a
        // start at 30.
        q.dest = Rect(view.width - kThickness - 1, travel - y, kThickness, len);
        renderer.drawQuad(q);
    }
    if (direction_ != Direction::Vertical && content.width > view.width) {
        const float len = view.width * view.width / content.width;
        const float travel = view.width - len;
        const float range = content.width - view.width;
        // pos.x runs from 0 at the left end to -range at the right, so the sign is flipped: with
        // the same sizes, -50 puts the bar at 30.
        q.dest = Rect(travel * (-pos.x / range), 1, len, kThickness);
        renderer.drawQuad(q);
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint8_t inheritedOpacity) {
    if (!isVisible()) return;
    const AffineTransform world = parentToWorld * getNodeToParentTransform();
    const Size s = getContentSize();
    ClippingRenderer clipped(renderer, world.applyToRect(Rect(0, 0, s.width, s.height)));
    Node::visit(clipped, parentToWorld, inheritedOpacity);
    // Drawn after the content so the bar lies on top, and through the same clipping renderer.
    drawBar(clipped, world);
}

}  // namespace vmq
