#pragma once
// A clipped viewport over a larger inner container. Drags move the content (on the axes of its
// direction); a release keeps it coasting and slowing down (inertia); it never leaves its
// bounds. A scroll bar shows where the view is, at the scroll-bar opacity.
//
//   auto sv = static_cast<vmq::ScrollView*>(root->findChildByNameRecursive("scollview"));
//   sv->setScrollBarOpacity(0);                // hide the bar
//   sv->addChild(marker);                      // goes into the inner container: it scrolls
//
// addChild on a ScrollView (through a ScrollView pointer) adds to the inner container; through
// a plain Node pointer it adds to the view itself, where it does not scroll. Anchor (0, 0).
// At first the view shows the inner container's top-left corner.

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/ScrollMotion.h"

namespace vmq {

class ScrollView : public Node, public ScrollContainer {
  public:
    enum class Direction { Vertical, Horizontal, Both };

    /// A scroll view of `viewport` points whose inner container has the same size.
    [[nodiscard]] static RefPtr<ScrollView> create(Size viewport);

    /// The node the content lives in; it moves as the view scrolls.
    [[nodiscard]] Node* getInnerContainer() const { return inner_.get(); }
    /// Resizes the content; the view goes back to its top-left corner.
    void setInnerContainerSize(Size size);
    [[nodiscard]] Size getInnerContainerSize() const { return inner_->getContentSize(); }
    /// Inner container position (its bottom-left corner in the view), clamped to the bounds.
    void setInnerContainerPosition(Vec2 p);
    [[nodiscard]] Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }

    void setDirection(Direction d);
    [[nodiscard]] Direction getDirection() const { return direction_; }
    /// Default true.
    void setInertiaScrollEnabled(bool on) { motion_.setInertia(on); }
    /// 0 hides the scroll bar (default 100).
    void setScrollBarOpacity(uint8_t opacity) { barOpacity_ = opacity; }
    [[nodiscard]] uint8_t getScrollBarOpacity() const { return barOpacity_; }
    /// Whether drags scroll (default true).
    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }

    /// Add to the inner container.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder, int tag = -1);
    void addChild(Node* child, int localZOrder, const std::string& name);
    /// Looks in the inner container first, then at the view's own children.
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    [[nodiscard]] Node* getChildByTag(int tag) const;

    [[nodiscard]] bool isDragging() const override { return dragging_; }
    [[nodiscard]] Rect worldBox() const override;

    void setContentSize(Size size) override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               uint8_t inheritedOpacity = 255) override;

  protected:
    ScrollView() = default;
    bool init() override;

  private:
    void resetMotion();
    void syncInner();
    void cancelPressesBelow(Node* node);
    void drawBar(Renderer& renderer, const AffineTransform& nodeToWorld) const;

    RefPtr<Node> inner_;
    ScrollMotion motion_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    Direction direction_ = Direction::Vertical;
    uint8_t barOpacity_ = 100;
    bool touchEnabled_ = true;
    bool tracking_ = false;
    bool dragging_ = false;
};

}  // namespace vmq
