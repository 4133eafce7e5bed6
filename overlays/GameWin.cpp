/*
 * Builds the win board above the screen in two steps, slides it into view and acts on its buttons.
 * init makes the board and title; initlevelLabel must follow, because it measures both to place
 * the rest, then hands the nodes to slide_ and starts the show. Rose counts and stars come from
 * the RoseCount values as they stand at that call. Restart and next check the clock copy, set a
 * flag and go through replaceWith; the flag tells the close callback in moveUp not to pop the
 * scene.
 */
#include "overlays/GameWin.h"

#include <fmt/format.h>

#include "core/CreateAndInit.h"
#include "core/LevelNumbers.h"
#include "core/Music.h"
#include "core/OwnLevel.h"
#include "core/Pictures.h"
#include "core/RoseCount.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/SceneNavigator.h"
#include "core/StarRule.h"
#include "core/TitleFlags.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "overlays/ChapterArt.h"
#include "overlays/fiveStageLayer.h"
#include "platform/PlatformHandler.h"
#include "stamina/BCTL.h"

namespace sk = savedkey;

namespace {

constexpr int kZ = 6;
constexpr float kScale = SlidingBoard::kScale;

}  // namespace

vmq::RefPtr<GameWin> GameWin::create(int level, int chapter) {
    return createAndInit<GameWin>(level, chapter);
}

GameWin::GameWin(int forLevel, int ofChapter) : EndBoard(forLevel, ofChapter) {}

GameWin::~GameWin() = default;

// The cast assigns only the EndBoard part of w; the rest is copied one by one as plain pointers.
// Pictures made by initlevelLabel are null before it runs, and secondDigit stays null below level
// 10.
GameWin::Widgets GameWin::widgets() const {
    Widgets w;
    static_cast<EndBoard::Widgets&>(w) = EndBoard::widgets();
    w.leftWord = leftWord.get();
    w.rightWord = rightWord.get();
    w.target = target.get();
    w.corner = corner.get();
    w.rosesWord = rosesWord.get();
    w.roseIcon = roseIcon.get();
    w.firstDigit = firstDigit.get();
    w.secondDigit = secondDigit.get();
    w.collectedLabel = collectedLabel.get();
    w.totalLabel = totalLabel.get();
    w.separator = separator.get();
    for (std::size_t i = 0; i < w.stars.size(); ++i) w.stars[i] = stars[i].get();
    w.nextItem = nextItem.get();
    return w;
}

int GameWin::starsFor(int got, int placed) {
    return levelplay::starRating(got, placed);
}

int GameWin::starSum(const std::string& record, int count) {
    return levelplay::starSum(record, count);
}

// Unscaled height, so callers multiply by the drawing scale themselves. Needs board to be set.
float GameWin::boardHeight() const {
    return board->getContentSize().height;
}

bool GameWin::init() {
    if (!initWithColor({0, 0, 0, 110})) return false;
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile("res/image/stage/QZRT_XM_GG.plist",
                                                              "res/image/stage/QZRT_XM_GG.png");
    const vmq::Size visible = vmq::Director::instance().visibleSize();
    const float W = visible.width;
    const float H = visible.height;
    const float middle = getContentSize().height / 2;

    board = picture("res/jsgk_db.png");
    // Starts one visible height above the layer's middle, plus 0.2 of the picture height. moveDown
    // travels H plus half the height times kScale, so the board stops exactly in the middle only
    // while kScale equals the 0.4 written here.
    board->setPosition(W / 2, middle + H + boardHeight() * 0.4f / 2);
    addChild(board, kZ);

    title = picture("res/image/JSBM/jsmb_title.png");
    title->setPosition(W / 2, board->getBoundingBox().maxY() + 5);
    addChild(title, kZ);
    const vmq::Vec2 t = title->getPosition();

    leftWord = framePicture("jsmb_di_zi.png");
    leftWord->setPosition(t.x - leftWord->getContentSize().width * kScale - 22.5f, t.y + 9);
    addChild(leftWord, kZ);
    rightWord = framePicture("jsmb_g_zi.png");
    rightWord->setPosition(t.x + rightWord->getContentSize().width * kScale + 22.5f, t.y + 9);
    addChild(rightWord, kZ);

    SlidingBoard::blockTouches(this);
    PlatformHandler::getInstance()->showInterstitialAd("gameWin");
    return true;
}

// Call once, after init: a second call would add a second set of nodes to the layer. Everything is
// placed relative to the board and title while they still stand above the screen, so the shared
// slide keeps the layout.
void GameWin::initlevelLabel() {
    // A player's own level has no next level.
    if (levelplay::isOwnLevel(level) && nextItem) nextItem->setVisible(false);
    const vmq::Size visible = vmq::Director::instance().visibleSize();
    const float W = visible.width;
    const vmq::Rect box = board->getBoundingBox();
    const float boardW = board->getContentSize().width * kScale;
    const vmq::Vec2 t = title->getPosition();

    target = picture(fmt::format("image/JSBM/win_{}.png", chapterart::targetName(shownChapter())));
    target->setPosition(W / 2, board->getPosition().y + target->getContentSize().height * 0.1f / 2);
    addChild(target, kZ);

    corner = framePicture("jsmb_zc.png");
    corner->setPosition(box.maxX() - corner->getContentSize().width * kScale / 2,
                        target->getPosition().y);
    addChild(corner, kZ);

    rosesWord = framePicture("jsmb_cd_zi.png");
    rosesWord->setPosition(box.minX() + boardW * 0.35f, target->getPosition().y - 36);
    addChild(rosesWord, kZ);

    roseIcon = framePicture("jsmb_mg.png");
    roseIcon->setPosition(
        rosesWord->getBoundingBox().maxX() + roseIcon->getContentSize().width * kScale * 2,
        rosesWord->getPosition().y);
    addChild(roseIcon, kZ);
    const float iconY = roseIcon->getPosition().y;

    // The three parts read as one fraction, collected / placed, at 0.6, 0.65 and 0.7 of the
    // board's width.
    collectedLabel = vmq::Label::createWithBMFont(
        "num/numBlack.fnt", std::to_string(RoseCount::getrose), vmq::TextHAlignment::Left);
    collectedLabel->setScale(0.2f);
    collectedLabel->setPosition(box.minX() + boardW * 0.6f,
                                iconY - collectedLabel->getContentSize().height * 0.02f);
    addChild(collectedLabel, kZ);

    separator = framePicture("jsmb_gan_zi.png", 0.4f);
    separator->setPosition(box.minX() + boardW * 0.65f, iconY);
    addChild(separator, kZ);

    totalLabel = vmq::Label::createWithBMFont(
        "num/numBlack.fnt", std::to_string(RoseCount::rosenum), vmq::TextHAlignment::Center);
    totalLabel->setScale(0.2f);
    totalLabel->setPosition(box.minX() + boardW * 0.7f,
                            iconY - totalLabel->getContentSize().height * 0.02f);
    addChild(totalLabel, kZ);

    // Level 7 gets one digit centred on the title. Level 27 gets 27 / 10 = 2 and 27 % 10 = 7, set
    // 4.5 points left and right of that centre. The split suits numbers up to 99.
    if (level < 10) {
        firstDigit = framePicture(fmt::format("40_{}_zi.png", level), 0.4f);
        firstDigit->setPosition(t.x, t.y + 9);
        addChild(firstDigit, kZ);
    } else {
        firstDigit = framePicture(fmt::format("40_{}_zi.png", level / 10), 0.4f);
        firstDigit->setPosition(t.x - 4.5f, t.y + 9);
        addChild(firstDigit, kZ);
        secondDigit = framePicture(fmt::format("40_{}_zi.png", level % 10), 0.4f);
        secondDigit->setPosition(t.x + 4.5f, t.y + 9);
        addChild(secondDigit, kZ);
        twoDigits = true;
    }

    // Restart comes first because its height gives rowY, which select and next share; share sits
    // below the row, on the board's lower edge.
    restartItem =
        SlidingBoard::frameButton("cw_an.png", [this](vmq::Ref* s) { menuRestartCallback(s); });
    const vmq::Size item = restartItem->getContentSize();
    restartItem->setPosition(W / 2, box.minY() + item.height * kScale);
    const float rowY = restartItem->getPosition().y;
    selectItem =
        SlidingBoard::frameButton("hdxg_an.png", [this](vmq::Ref* s) { menuSelectCallback(s); });
    selectItem->setPosition(W / 2 - selectItem->getContentSize().width * kScale - 22.5f, rowY);
    nextItem =
        SlidingBoard::frameButton("jsmb_jx_an.png", [this](vmq::Ref* s) { menuNextCallback(s); });
    nextItem->setPosition(W / 2 + nextItem->getContentSize().width * kScale + 22.5f, rowY);
    shareItem =
        SlidingBoard::frameButton("xyyx.png", [this](vmq::Ref* s) { menuShareCallback(s); });
    shareItem->setPosition(W / 2, box.minY());
    // Only the exact text "true" shows the button; any other answer hides it.
    shareItem->setVisible(PlatformHandler::getInstance()->getOnlineData("open_share") == "true");
    menu = vmq::Menu::create({selectItem, restartItem, nextItem, shareItem});
    menu->setPosition(0, 0);
    addChild(menu, kZ);

    buildStars();
    // A node left out of this list would stay above the screen when the rest slide down. Below
    // level 10 secondDigit is passed as null. The list must be filled before moveDown starts the
    // show.
    for (vmq::Node* n : std::initializer_list<vmq::Node*>{
             board, title, menu, leftWord, rightWord, target, corner, firstDigit, rosesWord,
             roseIcon, secondDigit, collectedLabel, totalLabel, separator, stars[0], stars[1],
             stars[2]}) {
        slide_.add(n);
    }
    moveDown();
    clock.loadRemaining();  // the clock as the arrival saved it, heart given back
}

// The first `earned` stars use the lit picture and the rest the other one. With 2 earned, stars 0
// and 1 are lit, star 2 is not, and all three are drawn at kStarScale[2] = 0.5. The count also
// indexes that four-entry table, so it must stay within 0..3.
void GameWin::buildStars() {
    const int earned = starsFor(RoseCount::getrose, RoseCount::rosenum);
    static constexpr float kStarScale[4] = {0.55f, 0.45f, 0.5f, 0.5f};
    const vmq::Rect box = board->getBoundingBox();
    const float bw = box.size.width;
    const float bh = box.size.height;
    // The middle star stands a little higher than the outer two.
    const vmq::Vec2 at[3] = {{box.minX() + bw * 0.25f, box.maxY() - bh * 0.25f},
                             {box.minX() + bw * 0.5f, box.maxY() - bh * 0.2f},
                             {box.minX() + bw * 0.75f, box.maxY() - bh * 0.25f}};
    for (int i = 0; i < 3; ++i) {
        stars[i] = framePicture(i < earned ? "jsmb_xx.png" : "jsmb_xx_1.png", kStarScale[earned]);
        stars[i]->setPosition(at[i]);
        addChild(stars[i], kZ);
    }
}

// With a visible height of 320, a picture 600 high and a scale of 0.4, the travel is 320 + 120 =
// 440: the board's centre goes from 600 to 160, the middle of the screen.
void GameWin::moveDown() {
    const float H = vmq::Director::instance().visibleSize().height;
    slide_.show(-(H + boardHeight() * kScale / 2), kSlide, roseIcon);
}

// From the middle, half the screen plus half the scaled board puts the board's lower edge on the
// top of the screen: 160 + 120 = 280 lifts the centre from 160 to 440. The flags are read when the
// callback runs, not when the slide starts, so without a restart or next the level scene is popped
// then.
void GameWin::moveUp() {
    const float H = vmq::Director::instance().visibleSize().height;
    slide_.close(H / 2 + boardHeight() * kScale / 2, kSlide, roseIcon, kAfterClose, [this] {
        if (!restartChosen && !nextChosen) vmq::Director::instance().popScene();
    });
}

// tl is remembered before the load because the load may change it; for a clock that was never
// saved, the old hearts are put back.
void GameWin::readdata() {
    const int before = clock.tl;
    if (clock.readdata() == StaminaClock::Load::NeverSaved) clock.tl = before;
}

// Callers set restartChosen or nextChosen first, so the callback queued by moveUp does not pop the
// scene that takes this one's place. The director is resumed before the replacement.
void GameWin::replaceWith(int stage) {
    moveUp();
    vmq::Director::instance().resume();
    if (!SceneNavigator::replaceLevel(stage)) {
        vmq::logError("win panel: level {} could not be built", stage);
    }
}

void GameWin::menuRestartCallback(vmq::Ref*) {
    pressOnce(restartItem, [this] {
        // Own levels cost no heart and leave the clock untouched. For the others the copy is
        // reloaded first, so the check sees the saved hearts. With tl at 0 the test stops before
        // spendOne; with 1 or more, spendOne must also succeed, or the refill board opens and the
        // level stays.
        if (!levelplay::isOwnLevel(level)) clock.loadRemaining();
        if (!levelplay::isOwnLevel(level) && (clock.tl < 1 || !clock.spendOne())) {
            openRefill();
            return;
        }
        restartChosen = true;
        replaceWith(level);
    });
}

void GameWin::menuNextCallback(vmq::Ref*) {
    pressOnce(nextItem, [this] {
        if (levelplay::isOwnLevel(level)) {
            slide_.release();
            return;
        }
        // With 12 levels to a chapter, 12 and 24 would take this branch while 13 would go straight
        // on to 14. No heart is spent here.
        if (level % levelplay::kLevelsPerChapter == 0) {
            // The end of a chapter: its story board drops in over this one.
            const float H = vmq::Director::instance().visibleSize().height;
            auto story = fiveStageLayer::create(level);
            if (!story) {
                slide_.release();
                return;
            }
            // The story starts one visible height above this layer and joins the parent, beside
            // this board and not inside it.
            story->setPosition(getPosition().x, getPosition().y + H);
            story->initspr();
            if (vmq::Node* scene = getParent()) scene->addChild(story);
            return;
        }
        // Unlike restart, this load credits the time away, so a heart earned since the last save
        // can pay for the next level.
        readdata();
        if (clock.tl < 1 || !clock.spendOne()) {
            openRefill();
            return;
        }
        nextChosen = true;
        replaceWith(level + 1);
    });
}
