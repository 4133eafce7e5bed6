#pragma once
// Horizontal pages side by side, one page in view. A horizontal drag moves the pages; on
// release they snap to a page, turning one page when the drag passed the turn threshold.
// scrollToPage(i) turns by itself. Buttons on the pages click on a tap, not on a drag.
//
//   auto pv = static_cast<vmq::PageView*>(root->findChildByNameRecursive("PV"));
//   pv->setTouchEnabled(true);
//   pv->scrollToPage(1);                      // animated over the scroll time
//   int shown = pv->getCurrentPageIndex();    // 0-based; the target page while turning
//
// The pages are the view's children (added with addPage, or from a layout file), each given
// the view's size and placed by the view; the view clips them to its box. Anchor (0, 0).

#include <functional>
#include <vector>

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/ui/PageTurner.h"
#include "engine/ui/ScrollContainer.h"

namespace vmq {

class PageView : public Node, public ScrollContainer {
  public:
    /// A page view of `size` points with no pages, touch off.
    [[nodiscard]] static RefPtr<PageView> create(Size size);

    /// Appends `page` (the view holds it) and gives it the view's size.
    void addPage(Node* page);
    [[nodiscard]] const std::vector<Node*>& getPages() const { return pages_; }
    /// Page `index` or null.
    [[nodiscard]] Node* getPage(int index) const;

    /// Turns to page `index` (clamped), animated over the scroll time.
    void scrollToPage(int index);
    /// Shows page `index` at once.
    void setCurrentPageIndex(int index);
    /// The page in view, or the one being turned to, 0-based.
    [[nodiscard]] int getCurrentPageIndex() const { return turner_.currentPage(); }
    /// Whether the pages are being dragged or are still turning or snapping.
    [[nodiscard]] bool isTurning() const { return turner_.isMoving(); }

    /// Whether drags move the pages (default false, as the level select turns it on).
    void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    /// Fraction of the page width a drag must pass to turn (default 0.25).
    void setTurnThreshold(float fraction) { turner_.setTurnThreshold(fraction); }
    /// Seconds of a snap or a turn (default 0.3).
    void setScrollTime(float seconds) { turner_.setScrollTime(seconds); }
    /// Called with the new index each time the current page changes.
    void setPageChangedCallback(std::function<void(int)> fn) { onPageChanged_ = std::move(fn); }

    [[nodiscard]] bool isDragging() const override { return dragging_; }
    [[nodiscard]] Rect worldBox() const override;

    void setContentSize(Size size) override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               uint8_t inheritedOpacity = 255) override;

  protected:
    PageView() = default;
    bool init() override;

  private:
    void layoutPages();
    void notifyIfChanged();
    void cancelPressesBelow(Node* node);

    std::vector<Node*> pages_;  // children, held by the node tree
    PageTurner turner_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    std::function<void(int)> onPageChanged_;
    bool touchEnabled_ = false;
    bool tracking_ = false;
    bool dragging_ = false;
    int lastReported_ = 0;
};

}  // namespace vmq
