/*
 * Puts up the board shown after a chapter's last win and takes the player out of the level from
 * it. init lays out the dim, the board and the title; initspr then places the button, text and
 * story from those positions, so it must follow a successful create. A tap on the button starts
 * the press animation, whose callback runs leave, which pops the scenes and sets TitleFlags.
 */
#include "overlays/fiveStageLayer.h"

#include <fmt/format.h>

#include "core/CreateAndInit.h"
#include "core/LevelNumbers.h"
#include "core/Pictures.h"
#include "core/SlidingBoard.h"
#include "core/TitleFlags.h"
#include "engine/action/MoveBy.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/director/Director.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "overlays/ChapterArt.h"

namespace {

constexpr float kScale = SlidingBoard::kScale;

}  // namespace

vmq::RefPtr<fiveStageLayer> fiveStageLayer::create(int level) {
    return createAndInit<fiveStageLayer>(level);
}

bool fiveStageLayer::init() {
    if (!initWithColor({0, 0, 0, 110})) return false;
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    const float W = vmq::Director::instance().visibleSize().width;
    board = picture("res/jsgk_db.png");
    board->setPosition(W / 2, getContentSize().height / 2 - 10);
    addChild(board);
    title = picture("res/image/JSBM/jsmb_title2.png");
    title->setPosition(W / 2, board->getBoundingBox().maxY() + 5);
    addChild(title);
    return true;
}

void fiveStageLayer::initspr() {
    const vmq::Size visible = vmq::Director::instance().visibleSize();
    const int chapter = chapterart::chapterOf(level);
    const float bottom = board->getBoundingBox().minY();
    const float x = title->getPosition().x;

    button = picture(fmt::format("image/JSBM/chapter_btn_{}.png", chapter));
    button->setPosition(x, bottom + button->getContentSize().height * kScale);
    addChild(button);
    text = picture(fmt::format("image/JSBM/chapter_txt_{}.png", chapter));
    text->setPosition(x, bottom + text->getContentSize().height * kScale * 2);
    addChild(text);

    // Both tables are indexed by chapter - 1, so level must fall in chapters 1 to 4.
    static constexpr float kStoryScale[4] = {0.5f, 0.6f, 0.6f, 0.6f};
    static constexpr float kStoryLift[4] = {0.19f, 0.25f, 0.26f, 0.23f};
    story =
        picture(fmt::format("image/JSBM/chapter_story_{}.png", chapter), kStoryScale[chapter - 1]);
    // The story lies above the board's position by 0.8 of its height times the chapter's lift: for
    // chapter 1 and a picture 500 high, 500 * 0.8 * 0.19 = 76.
    story->setPosition(
        visible.width / 2,
        board->getPosition().y + story->getContentSize().height * 0.8f * kStoryLift[chapter - 1]);
    addChild(story);

    auto listener = vmq::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const vmq::Touch& t) { return onTouchBegan(t); };
    addTouchListener(listener);

    // The move is relative, so the owner has to place the layer one visible height up beforehand
    // for it to end over the screen.
    runAction(vmq::MoveBy::create(0.15f, vmq::Vec2(0, -visible.height)));
}

bool fiveStageLayer::onTouchBegan(const vmq::Touch& touch) {
    // The button's box is in the panel's own coordinates, the same as the screen's once the
    // slide-in has ended. The first tap on it wins; the press animation must not fire twice.
    if (!pressed && button && button->getBoundingBox().containsPoint(touch.location())) {
        // pressed keeps what press returns: after a false the next tap on the button tries again.
        pressed = SlidingBoard::press(button, [this] { leave(); });
    }
    // Misses are claimed too; with swallowing on, that keeps the touch from whatever lies below.
    return true;
}

void fiveStageLayer::leave() {
    vmq::Director& director = vmq::Director::instance();
    if (levelplay::endsEarlyChapter(level)) {
        director.popScene();
        TitleFlags::movepageView = true;
    } else {
        director.popScenes(2);
    }
    TitleFlags::backToSelect = true;
}
