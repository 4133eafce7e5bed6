// The level select's page after chapter 4: the player's own levels, newest ten, with their
// stars, played by a tap without a heart; its dot follows the chapters' dots.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MyLevels.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "menus/MyLevelsPage.h"
#include "menus/selectScene.h"
#include "tests/kit/menus/MenuTestKit.h"

// Each test opens a real level select on the page behind the chapters, with the level store
// replaced by hooks that work on the fixture's own members. The constructor installs the hooks, so
// they are in place before `open()` builds the page, and the destructor clears them. A test fills
// `items`, calls `open()`, taps real buttons and then reads `played`, `edited` and `created`. The
// page does not follow later changes to `items` by itself here: a test that makes them calls
// `refresh()`.
class MyLevelsPageTest : public MenuScreenTest {
  protected:
    MyLevelsPageTest() {
        MyLevels::Hooks hooks;
        // Hands out a copy of `items` as it stands at the call, so a test can grow or shrink the
        // list between two reads.
        hooks.list = [this] { return items; };
        hooks.play = [this](const std::string& id) {
            played.push_back(id);
            return true;
        };
        hooks.edit = [this](const std::string& id) {
            edited.push_back(id);
            return true;
        };
        hooks.create = [this] {
            ++created;
            return true;
        };
        MyLevels::set(hooks);
    }
    // The hooks hold `this`, so they are replaced by empty ones before the members they write to
    // are destroyed.
    ~MyLevelsPageTest() override { MyLevels::set({}); }

    // Fill `items` first, as the page is built in here. Page indices start at 0, so the number of
    // chapters is itself the index of the page after the last chapter.
    void open() {
        select = openLevelSelect(app, below);
        ASSERT_NE(select, nullptr);
        ASSERT_NE(select->widgets().myLevelsPage, nullptr);
        select->widgets().pageView->setCurrentPageIndex(levelplay::kChapterCount);
        app.frames(1);
    }
    // A node's position is given in its parent's space, so the parent converts it; the node must
    // therefore have a parent.
    void tapOn(const vmq::Node* node) {
        app.tap(node->getParent()->convertToWorldSpace(node->getPosition()));
    }

    std::vector<MyLevels::Item> items;
    std::vector<std::string> played;
    std::vector<std::string> edited;
    int created = 0;
    vmq::RefPtr<vmq::Scene> below;
    // Null until `open()` has run, and not owned by the fixture.
    selectScene* select = nullptr;
};

// Twelve levels are two more than fit, so levels 1 and 2 drop out and the buttons run from level 3
// to level 12, oldest first. Index 1 is then level 4 and index 2 is level 5, the one item whose
// last field is false.
TEST_F(MyLevelsPageTest, ShowsTheNewestTenAndPlaysOneByATapWithoutAHeart) {
    for (int n = 1; n <= 12; ++n) {
        items.push_back({fmt::format("level-{}.tmx", n), n, 1 + n % 4, n % 4, n != 5});
    }
    open();
    const auto& buttons = select->widgets().myLevelsPage->levelButtons();
    ASSERT_EQ(buttons.size(), 10u);
    EXPECT_EQ(buttons.front()->getName(), "level-3.tmx");
    EXPECT_EQ(buttons.back()->getName(), "level-12.tmx");

    const int hearts = select->clockCopy().tl;
    tapOn(buttons[1]);  // level 4
    EXPECT_EQ(played, std::vector<std::string>{"level-4.tmx"});
    EXPECT_EQ(select->clockCopy().tl, hearts) << "one's own levels cost no heart";
    app.frames(30);
    tapOn(buttons[2]);  // level 5: no playable level
    // Still the one entry from level 4: the tap on level 5 never reached the play hook.
    EXPECT_EQ(played.size(), 1u);
    app.frames(30);
    tapOn(select->widgets().myLevelsPage->newButton());
    EXPECT_EQ(created, 1);
}

// The finger goes down and comes up at the same point, which would be a tap but for the time
// between. That time is a tenth of a second over the limit, so the hold has surely been noticed
// before the release arrives. The last tap shows that the hold leaves nothing behind that would
// swallow later taps.
TEST_F(MyLevelsPageTest, AHeldLevelOpensInTheEditorAndItsReleasePlaysNothing) {
    items.push_back({"level-1.tmx", 1, 1, 0, true});
    open();
    const vmq::Button* b = select->widgets().myLevelsPage->levelButtons().front().get();
    const vmq::Vec2 at = b->getParent()->convertToWorldSpace(b->getPosition());
    app.director().queueTouch(vmq::TouchPhase::Began, 0, at);
    app.advance(static_cast<double>(MyLevelsPage::kHoldToEdit) + 0.1);
    app.director().queueTouch(vmq::TouchPhase::Ended, 0, at);
    app.frames(2);
    EXPECT_EQ(edited, std::vector<std::string>{"level-1.tmx"});
    EXPECT_TRUE(played.empty());
    app.frames(30);
    tapOn(b);
    EXPECT_EQ(played, std::vector<std::string>{"level-1.tmx"}) << "a tap plays again";
}

// Starts with an empty shelf, which gives no level buttons but still lights the fifth dot.
TEST_F(MyLevelsPageTest, ItsDotLightsOnItsPageAndALevelsReturnRefreshesIt) {
    open();
    EXPECT_TRUE(select->widgets().myLevelsPage->levelButtons().empty());
    for (int dot = 1; dot <= 5; ++dot) {
        const vmq::Sprite* shown = select->widgets().pageDots.at(static_cast<size_t>(dot - 1));
        ASSERT_NE(shown, nullptr) << dot;
        EXPECT_TRUE(showsFile(shown, dot == 5 ? "select_circle_2.png" : "select_circle_1.png"))
            << dot;
    }
    EXPECT_FLOAT_EQ(select->widgets().pageDots[4]->getPositionY(),
                    select->widgets().pageDots[3]->getPositionY());
    items.push_back({"level-1.tmx", 1, 2, 3, true});
    // The item was added after the page had been built, so the page has to read the list again to
    // get its button.
    select->widgets().myLevelsPage->refresh();
    EXPECT_EQ(select->widgets().myLevelsPage->levelButtons().size(), 1u);
}

// Shelf pages are counted from the newest end, so the short page is the oldest one. With 34
// levels, page 0 holds 25 to 34, page 1 holds 15 to 24, page 2 holds 5 to 14 and page 3 the
// remaining 1 to 4.
TEST_F(MyLevelsPageTest, ThePlayersLevelsBeyondTenArePagedThroughTenAtATime) {
    for (int n = 1; n <= 34; ++n) items.push_back({fmt::format("level-{}.tmx", n), n, 1, 0, true});
    open();
    MyLevelsPage* page = select->widgets().myLevelsPage;
    // Sums up the shown buttons as first name, last name and count, read anew at each call. The
    // empty case is split off because `front()` and `back()` need at least one element.
    const auto shown = [page] {
        const auto& b = page->levelButtons();
        return b.empty() ? std::string("none")
                         : b.front()->getName() + " .. " + b.back()->getName() + " (" +
                               std::to_string(b.size()) + ")";
    };
    EXPECT_EQ(shown(), "level-25.tmx .. level-34.tmx (10)");
    EXPECT_FALSE(page->newerButton()->isVisible()) << "the newest are shown";
    ASSERT_TRUE(page->olderButton()->isVisible());
    const char* older[] = {"level-15.tmx .. level-24.tmx (10)", "level-5.tmx .. level-14.tmx (10)",
                           "level-1.tmx .. level-4.tmx (4)"};
    for (const char* expected : older) {
        tapOn(page->olderButton());
        app.frames(30);
        EXPECT_EQ(shown(), expected);
    }
    EXPECT_FALSE(page->olderButton()->isVisible()) << "nothing older than level 1";
    EXPECT_EQ(page->shelfPage(), 3);
    // A level played from an older page is that page's level.
    tapOn(page->levelButtons()[1]);
    EXPECT_EQ(played, std::vector<std::string>{"level-2.tmx"});
    app.frames(30);
    tapOn(page->newerButton());
    app.frames(30);
    EXPECT_EQ(shown(), "level-5.tmx .. level-14.tmx (10)");
    // Levels deleted behind the page's back: it shows the last page there is.
    items.resize(8);
    // The page stood at shelf page 2, but eight levels fill only page 0, so it must fall back
    // there and hide both arrows.
    page->refresh();
    EXPECT_EQ(shown(), "level-1.tmx .. level-8.tmx (8)");
    EXPECT_FALSE(page->olderButton()->isVisible());
    EXPECT_FALSE(page->newerButton()->isVisible());
}

// Ten is the limit case: one full page, with no empty second page offered behind it.
TEST_F(MyLevelsPageTest, TenLevelsOrFewerNeedNoArrows) {
    for (int n = 1; n <= 10; ++n) items.push_back({fmt::format("level-{}.tmx", n), n, 1, 0, true});
    open();
    EXPECT_EQ(select->widgets().myLevelsPage->levelButtons().size(), 10u);
    EXPECT_FALSE(select->widgets().myLevelsPage->olderButton()->isVisible());
    EXPECT_FALSE(select->widgets().myLevelsPage->newerButton()->isVisible());
}
