/*
 * Checks the start panel in two ways: the placing of its words and digits, read from a panel built
 * without a level, and its timing over a running level, where the player is hidden at first and
 * shown once the panel has gone. The timed test depends on the running total of its app.advance
 * calls, so changing one shifts the later checks.
 */
#include <gtest/gtest.h>

#include "core/SavedKeys.h"
#include "overlays/KSMB.h"
#include "tests/kit/overlays/PanelTestKit.h"

using namespace paneltest;

class StartPanel : public PanelTest {};

TEST_F(StartPanel, SingleDigitSitsOnTheBoardAndTwoDigitsTouchBetweenTheWords) {
    pushBelow();
    for (int stage : {9, 10}) {
        auto p = KSMB::create(nullptr, stage);
        ASSERT_NE(p, nullptr);
        const vmq::Vec2 b = p->board()->getPosition();
        // Children: board, left word, right word, digit(s), arm.
        std::vector<vmq::Sprite*> digits;
        for (vmq::Node* n : p->children()) {
            auto* s = dynamic_cast<vmq::Sprite*>(n);
            // Draw order 2 picks out the words and digits, so digits[0] and digits[1] are the
            // words and the number starts at digits[2].
            if (s && s != p->board() && s != p->arm() && n->getLocalZOrder() == 2)
                digits.push_back(s);
        }
        ASSERT_EQ(digits.size(), stage == 9 ? 3u : 4u) << stage;  // two words + digits
        if (stage == 9) {
            EXPECT_FLOAT_EQ(digits[2]->getPosition().x, b.x);
            EXPECT_FLOAT_EQ(digits[2]->getPosition().y, b.y - 4);
        } else {
            vmq::Sprite* tens = digits[2];
            vmq::Sprite* units = digits[3];
            // On one line: the units digit is not set a point higher than the tens.
            EXPECT_FLOAT_EQ(units->getPosition().y, tens->getPosition().y);
            EXPECT_FLOAT_EQ(tens->getPosition().y, b.y - 4);
            EXPECT_NEAR(tens->getBoundingBox().maxX(), units->getBoundingBox().minX(), 0.01);
            // Equal gaps to the two words mean the pair is centred as a whole, even where the
            // digits differ in width.
            const float leftGap =
                tens->getBoundingBox().minX() - digits[0]->getBoundingBox().maxX();
            const float rightGap =
                digits[1]->getBoundingBox().minX() - units->getBoundingBox().maxX();
            EXPECT_NEAR(leftGap, rightGap, 0.01);
        }
    }
}

TEST_F(StartPanel, SwingsItsArmThenLeavesAndShowsTheCharacterAtOnePointTwoSeconds) {
    GameFunc* g = startLevel(3, deadlyLevel());
    ASSERT_NE(g, nullptr);
    KSMB* p = panel<KSMB>();
    ASSERT_NE(p, nullptr);
    vmq::RefPtr<vmq::Sprite> arm = p->arm();
    EXPECT_FALSE(g->state().player->isVisible());
    app.advance(0.2);
    EXPECT_NEAR(p->board()->getPosition().y, app.director().visibleSize().height / 2, 0.01);
    app.advance(0.3);  // 0.5 s: swinging open or shut
    EXPECT_LT(arm->getRotation(), -1);
    app.advance(0.25);  // 0.75 s: back
    EXPECT_FLOAT_EQ(arm->getRotation(), 0);
    app.advance(0.4);  // 1.15 s
    EXPECT_NE(panel<KSMB>(), nullptr);
    // The total is now 1.25 s, past the exit at 1.2 s; `p` must not be used after this.
    app.advance(0.1);
    EXPECT_EQ(panel<KSMB>(), nullptr);
    EXPECT_TRUE(g->state().player->isVisible());
}

TEST_F(StartPanel, ExtremeModeOpensWithoutIt) {
    // Has to be saved before the level is built, when the panel would be opened.
    store.setBool(savedkey::kMaximum, true);
    ASSERT_NE(startLevel(3, deadlyLevel()), nullptr);
    EXPECT_EQ(panel<KSMB>(), nullptr);
}
