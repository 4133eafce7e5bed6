/*
 * Holds the scroll offset of a row of pages and moves it by drags and timed snaps. endDrag() and
 * scrollToPage() pick a page within range, and startSnap() aims at it. step() then moves the
 * offset until it arrives, unless beginDrag() stops it on the way.
 */
#include "engine/ui/PageTurner.h"

#include <algorithm>
#include <cmath>

namespace vmq {

// A current page beyond the new end becomes the last one, and the offset jumps to it. The width is
// kept above zero because endDrag() divides by it.
void PageTurner::setPages(int count, float pageWidth) {
    count_ = std::max(0, count);
    width_ = pageWidth > 0 ? pageWidth : 1;
    current_ = std::clamp(current_, 0, std::max(0, count_ - 1));
    offset_ = pageOffset(current_);
    animating_ = false;
}

void PageTurner::beginDrag() {
    dragging_ = true;
    animating_ = false;
    dragStartOffset_ = offset_;
}

void PageTurner::dragBy(float dx) {
    if (!dragging_ || !std::isfinite(dx)) return;
    const float slack = width_ / 5;
    const float lo = -slack;
    const float hi = pageOffset(std::max(0, count_ - 1)) + slack;
    offset_ = std::clamp(offset_ - dx, lo, hi);
}

// With pages 300 wide and a threshold of 0.25, the row must move more than 75 points to turn;
// exactly 75 snaps back.
void PageTurner::endDrag() {
    if (!dragging_) return;
    dragging_ = false;
    // The page the drag started from, so one drag turns at most one page.
    const int from = std::clamp(static_cast<int>(std::lround(dragStartOffset_ / width_)), 0,
                                std::max(0, count_ - 1));
    const float moved = offset_ - pageOffset(from);
    int target = from;
    if (moved > turnThreshold_ * width_) target = from + 1;
    if (moved < -turnThreshold_ * width_) target = from - 1;
    startSnap(std::clamp(target, 0, std::max(0, count_ - 1)));
}

void PageTurner::scrollToPage(int index, bool animated) {
    dragging_ = false;
    const int target = std::clamp(index, 0, std::max(0, count_ - 1));
    if (!animated) {
        current_ = target;
        offset_ = pageOffset(target);
        animating_ = false;
        return;
    }
    startSnap(target);
}

void PageTurner::startSnap(int index) {
    current_ = index;
    animFrom_ = offset_;
    animTo_ = pageOffset(index);
    animElapsed_ = 0;
    animating_ = scrollTime_ > 0 && animFrom_ != animTo_;
    if (!animating_) offset_ = animTo_;
}

// Halfway through the scroll time the easing gives 1 - 0.125, so 0.875 of the distance is already
// covered.
void PageTurner::step(float dt) {
    if (!animating_ || !(dt > 0)) return;
    animElapsed_ += dt;
    const float t = std::min(1.0f, animElapsed_ / scrollTime_);
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // ease out: quick start, soft landing
    offset_ = animFrom_ + (animTo_ - animFrom_) * eased;
    if (t >= 1) {
        offset_ = animTo_;
        animating_ = false;
    }
}

}  // namespace vmq
