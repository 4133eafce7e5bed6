#include "engine/ui/PageTurner.h"

#include <gtest/gtest.h>

namespace {

vmq::PageTurner fourPages() {
    vmq::PageTurner t;
    t.setPages(4, 500);
    t.setTurnThreshold(0.25f);
    t.setScrollTime(0.3f);
    return t;
}

void settle(vmq::PageTurner& t) {
    for (int i = 0; i < 60 && t.isMoving(); ++i) t.step(1.0f / 60);
}

struct DragCase {
    int startPage;
    float dx;  // finger movement, positive to the right
    int expectedPage;
};

class PageTurnerDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(PageTurnerDrag, TurnsOnlyPastTheThresholdAndOnePageAtMost) {
    const DragCase& c = GetParam();
    auto t = fourPages();
    t.scrollToPage(c.startPage, false);
    t.beginDrag();
    for (int i = 0; i < 10; ++i) t.dragBy(c.dx / 10);
    t.endDrag();
    EXPECT_EQ(t.currentPage(), c.expectedPage);  // known at release, before the snap ends
    settle(t);
    EXPECT_FALSE(t.isMoving());
    EXPECT_FLOAT_EQ(t.offset(), 500.0f * static_cast<float>(c.expectedPage));
}

INSTANTIATE_TEST_SUITE_P(Table, PageTurnerDrag,
                         ::testing::Values(DragCase{0, -130, 1},  // past a quarter: next page
                                           DragCase{0, -120, 0},  // short: snaps back
                                           DragCase{1, 130, 0},   // to the right: previous
                                           DragCase{1, 120, 1},
                                           DragCase{0, 300, 0},      // nothing before the first
                                           DragCase{3, -300, 3},     // nothing after the last
                                           DragCase{1, -1400, 2}));  // one page per drag

TEST(PageTurner, ScrollToPageAnimatesOverTheScrollTime) {
    auto t = fourPages();
    t.scrollToPage(2);
    EXPECT_EQ(t.currentPage(), 2);
    EXPECT_TRUE(t.isMoving());
    for (int i = 0; i < 9; ++i) t.step(1.0f / 60);  // 0.15 s: halfway in time
    EXPECT_GT(t.offset(), 500);
    EXPECT_LT(t.offset(), 1000);
    for (int i = 0; i < 9; ++i) t.step(1.0f / 60);
    EXPECT_FLOAT_EQ(t.offset(), 1000);
    EXPECT_FALSE(t.isMoving());
    t.scrollToPage(9);  // clamped to the last page
    settle(t);
    EXPECT_EQ(t.currentPage(), 3);
}

}  // namespace
