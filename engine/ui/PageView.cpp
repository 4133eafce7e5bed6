/*
 * Turns horizontal touches and index requests into page positions. The touch handlers and the
 * index setters feed turner_, which holds the scroll offset and the current page; layoutPages then
 * writes that offset into the positions of the page nodes, and notifyIfChanged compares the
 * current page with lastReported_ to decide on a callback. Between touches, update steps the
 * turner until the snap is over. pages_ holds plain pointers in page order, while the node tree
 * keeps the nodes alive.
 */
#include "engine/ui/PageView.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/ClippingRenderer.h"

namespace vmq {

RefPtr<PageView> PageView::create(Size size) {
    RefPtr<PageView> pv(new PageView());
    if (!pv->init()) return nullptr;
    pv->setContentSize(size);
    return pv;
}

bool PageView::init() {
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const Touch& t) {
        if (!touchEnabled_ || pages_.empty() || !worldBox().containsPoint(t.location()))
            return false;
        // A hidden ancestor hides this view too, so the whole parent chain has to be visible
        // before a touch is claimed.
        for (const Node* n = this; n; n = n->getParent())
            if (!n->isVisible()) return false;
        // tracking_ marks a claimed touch and dragging_ one that has also passed the threshold, so
        // dragging_ is true only while tracking_ is.
        tracking_ = true;
        dragging_ = false;
        return true;
    };
    listener_->onTouchMoved = [this](const Touch& t) {
        if (!tracking_) return;
        const Vec2 from = convertToNodeSpace(t.startLocation());
        const Vec2 now = convertToNodeSpace(t.location());
        if (!dragging_) {
            if (std::fabs(now.x - from.x) <= kDragThreshold) return;
            dragging_ = true;
            turner_.beginDrag();
            // The first step passes the whole distance from the touch-down point, so the page
            // catches up with the finger. Going from x = 100 to 105 does nothing, 110 drags by 10,
            // and a further move to 113 drags by 3.
            turner_.dragBy(now.x - from.x);
            cancelPressesBelow(this);
        } else {
            turner_.dragBy(now.x - convertToNodeSpace(t.previousLocation()).x);
        }
        layoutPages();
    };
    const auto finish = [this](const Touch&) {
        if (!tracking_) return;
        tracking_ = false;
        // The drag must end before notifyIfChanged runs, since the release can change which page
        // is current.
        if (dragging_) turner_.endDrag();
        dragging_ = false;
        layoutPages();
        notifyIfChanged();
    };
    listener_->onTouchEnded = finish;
    listener_->onTouchCancelled = finish;
    addTouchListener(listener_.get());
    scheduleUpdate();
    return true;
}

void PageView::addPage(Node* page) {
    if (!page || page->getParent()) return;
    addChild(page);
    pages_.push_back(page);
    turner_.setPages(static_cast<int>(pages_.size()), getContentSize().width);
    // Goes back to the last reported page without animation, as the turner has just been given a
    // new page count.
    turner_.scrollToPage(lastReported_, false);
    layoutPages();
}

Node* PageView::getPage(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return nullptr;
    return pages_[static_cast<size_t>(index)];
}

void PageView::scrollToPage(int index) {
    // Drops the touch in progress: its later moves and its release find tracking_ false and
    // return, so they cannot pull the view off the requested page.
    tracking_ = dragging_ = false;
    turner_.scrollToPage(index, true);
    layoutPages();
    notifyIfChanged();
}

void PageView::setCurrentPageIndex(int index) {
    tracking_ = dragging_ = false;
    turner_.scrollToPage(index, false);
    layoutPages();
    notifyIfChanged();
}

void PageView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled && tracking_) {
        tracking_ = false;
        if (dragging_) turner_.endDrag();
        dragging_ = false;
    }
}

void PageView::setContentSize(Size size) {
    Node::setContentSize(size);
    turner_.setPages(static_cast<int>(pages_.size()), size.width);
    turner_.scrollToPage(lastReported_, false);
    layoutPages();
}

void PageView::layoutPages() {
    const Size s = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setContentSize(s);
        // With a width of 320 and an offset of 320, page 0 lands at -320, page 1 at 0 and page 2
        // at 320.
        pages_[i]->setPosition(static_cast<float>(i) * s.width - turner_.offset(), 0);
    }
}

void PageView::notifyIfChanged() {
    const int now = turner_.currentPage();
    if (now == lastReported_) return;
    // Stored before the call, so a callback that sets the same page again finds nothing changed
    // and does not recurse.
    lastReported_ = now;
    if (onPageChanged_) onPageChanged_(now);
}

void PageView::cancelPressesBelow(Node* node) {
    for (const auto& child : node->children()) {
        if (auto* b = dynamic_cast<Button*>(child.get())) b->cancelPress();
        cancelPressesBelow(child.get());
    }
}

Rect PageView::worldBox() const {
    const Size s = getContentSize();
    return getNodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

void PageView::update(float dt) {
    if (!turner_.isMoving() || dragging_) return;
    turner_.step(dt);
    layoutPages();
}

void PageView::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                     uint8_t inheritedOpacity) {
    if (!isVisible()) return;
    const Size s = getContentSize();
    const Rect box =
        (parentToWorld * getNodeToParentTransform()).applyToRect(Rect(0, 0, s.width, s.height));
    ClippingRenderer clipped(renderer, box);
    Node::visit(clipped, parentToWorld, inheritedOpacity);
}

}  // namespace vmq
