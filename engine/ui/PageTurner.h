#pragma once
// The paging motion of a horizontal page view, apart from any node: drag the row of pages,
// release to snap to the nearest page or to turn one page when the drag passed the turn
// threshold, or scroll to a page on request. Time is stepped by the owner (the page view's
// update), so tests drive it frame by frame.

namespace vmq {

class PageTurner {
  public:
    /// Number of pages (>= 0) and the width of one page in points (> 0).
    void setPages(int count, float pageWidth);
    /// Fraction of a page width a drag must pass to turn the page on release (default 0.25).
    void setTurnThreshold(float fraction) { turnThreshold_ = fraction; }
    /// Seconds of a snap or of scrollToPage (default 0.3; 0 jumps).
    void setScrollTime(float seconds) { scrollTime_ = seconds; }

    /// The page shown or being scrolled to, 0-based (0 when there are no pages).
    [[nodiscard]] int currentPage() const { return current_; }
    [[nodiscard]] int pageCount() const { return count_; }
    /// How far the row of pages is scrolled, in points: page i's left edge is at
    /// i × pageWidth − offset().
    [[nodiscard]] float offset() const { return offset_; }
    /// Whether a drag or a snap is under way.
    [[nodiscard]] bool isMoving() const { return dragging_ || animating_; }

    /// A finger starts to drag the pages (stops any snap under way).
    void beginDrag();
    /// The finger moved by `dx` points (positive = to the right, towards earlier pages).
    /// The row cannot be dragged past its first or last page by more than a fifth of a page.
    void dragBy(float dx);
    /// The finger is lifted: turns one page if the drag went past the threshold, else snaps back.
    void endDrag();
    /// Scrolls to page `index` (clamped to the pages), animated over the scroll time, or at once.
    void scrollToPage(int index, bool animated = true);
    /// Advances a snap by `dt` seconds.
    void step(float dt);

  private:
    [[nodiscard]] float pageOffset(int index) const { return static_cast<float>(index) * width_; }
    void startSnap(int index);

    int count_ = 0;
    float width_ = 1;
    float turnThreshold_ = 0.25f;
    float scrollTime_ = 0.3f;
    int current_ = 0;
    float offset_ = 0;
    bool dragging_ = false;
    float dragStartOffset_ = 0;
    bool animating_ = false;
    float animFrom_ = 0;
    float animTo_ = 0;
    float animElapsed_ = 0;
};

}  // namespace vmq
