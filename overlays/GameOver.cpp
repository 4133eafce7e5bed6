/*
 * Counts a lost level, builds the board for it above the visible screen and slides it into view.
 * init must succeed before initSpr, because initSpr asks for sprite frames from the sheet that
 * init loads. initSpr reads the mode once, lets one of the two builders fill the shared board,
 * menu and slide list, and then starts the slide. From there control comes from the buttons: a
 * normal retry goes through the stamina clock and closes the board while the level is replaced,
 * and an extreme retry replaces the level directly.
 */
#include "overlays/GameOver.h"

#include <fmt/format.h>

#include "core/CreateAndInit.h"
#include "core/Music.h"
#include "core/OwnLevel.h"
#include "core/Pictures.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/SceneNavigator.h"
#include "core/TitleFlags.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "overlays/ChapterArt.h"
#include "platform/PlatformHandler.h"
#include "stamina/BCTL.h"

// The flags are static so that a death routine can record its cause before any panel exists. They
// keep their value from one panel to the next until something clears them.
bool GameOver::dogdie = false;
bool GameOver::man = false;
bool GameOver::overSide = false;

namespace sk = savedkey;

namespace {

constexpr int kZ = 6;
constexpr float kScale = SlidingBoard::kScale;
constexpr float kNumberScale = 0.2f;

vmq::RefPtr<vmq::Label> runNumber(int n) {
    auto label = vmq::Label::createWithBMFont("num/numRed.fnt", std::to_string(n),
                                              vmq::TextHAlignment::Center);
    if (label) label->setScale(kNumberScale);
    return label;
}

// Tests the death causes in their order and clears only the first one set.
bool takeDeathCause() {
    // The loop goes over addresses, so the write below clears the static flag itself and not a
    // copy. With man and overSide both set, one call clears man and returns true, and overSide is
    // still set for the next call.
    for (bool* flag : {&GameOver::dogdie, &GameOver::man, &GameOver::overSide}) {
        if (*flag) {
            *flag = false;
            return true;
        }
    }
    return false;
}

}  // namespace

vmq::RefPtr<GameOver> GameOver::create(int level, int chapter) {
    return createAndInit<GameOver>(level, chapter);
}

GameOver::GameOver(int forLevel, int ofChapter) : EndBoard(forLevel, ofChapter) {}

GameOver::~GameOver() = default;

GameOver::Widgets GameOver::widgets() const {
    Widgets w;
    // The cast assigns only the base part of w, and the fields of this class are filled in after
    // it. The pointers are not owning, and those of the other mode stay null.
    static_cast<EndBoard::Widgets&>(w) = EndBoard::widgets();
    w.failText = failText.get();
    w.failPicture = failPicture.get();
    w.currentRun = currentRun.get();
    w.bestRun = bestRun.get();
    w.newRecord = newRecord.get();
    w.currentLabel = currentLabel.get();
    w.bestLabel = bestLabel.get();
    return w;
}

bool GameOver::init() {
    // A failed set-up leaves here, before the death is counted or an ad is requested.
    if (!initWithColor({0, 0, 0, 110})) return false;
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile("res/image/stage/QZRT_XM_GG.plist",
                                                              "res/image/stage/QZRT_XM_GG.png");
    SlidingBoard::blockTouches(this);
    SaveStore& store = currentSaveStore();
    store.addInteger(sk::kDieCount, 1);
    PlatformHandler* host = PlatformHandler::getInstance();
    // Raised before the ad request below, so the bridge's count already includes this death when
    // the request is made.
    ++host->loseCount;
    vmq::logInfo("当前失败次数：{}，广告频率：{}", host->loseCount, host->loseAdFrequency);
    host->showInterstitialAd("gameOver");
    return true;
}

void GameOver::initSpr() {
    // Kept in a member so that the retry button later follows the mode the board was built for,
    // even if the stored value changes meanwhile.
    extreme_ = currentSaveStore().getBool(sk::kMaximum, false);
    if (extreme_) {
        initExtreme();
    } else {
        initNormal();
    }
    // The builders place the buttons in the layer's own coordinates, so the menu has to sit at the
    // origin or every button would be shifted.
    menu->setPosition(0, 0);
    addChild(menu, kZ);
    // Must come after the builder, since the slide distance is measured from the board's height.
    moveDown();
}

void GameOver::initNormal() {
    const vmq::Size visible = vmq::Director::instance().visibleSize();
    const float W = visible.width;
    const float H = visible.height;
    const int shown = shownChapter();

    board = picture("res/jsgk_db.png");
    // The start is just above the screen. For H = 640 and a picture 500 high, the board is placed
    // at 740 and the title further down at 850, and both keep that spacing through the slide.
    board->setPosition(W / 2, H + board->getContentSize().height * 0.4f / 2);
    addChild(board, kZ);
    const vmq::Rect box = board->getBoundingBox();

    restartItem =
        SlidingBoard::frameButton("cw_an.png", [this](vmq::Ref* s) { menuRestartCallback(s); });
    selectItem =
        SlidingBoard::frameButton("hdxg_an.png", [this](vmq::Ref* s) { menuSelectCallback(s); });
    const float y = box.minY() + restartItem->getContentSize().height * kScale;
    restartItem->setPosition(W / 2 + restartItem->getContentSize().width * kScale, y);
    selectItem->setPosition(W / 2 - selectItem->getContentSize().width * kScale, y);
    menu = vmq::Menu::create({selectItem, restartItem});

    title = picture("image/over/fail_title.png");
    title->setPosition(W / 2, H + board->getContentSize().height * 0.42f);
    addChild(title, kZ);

    // The same target name picks this picture and the text below it, so each name needs both a
    // die_ and a fail_ file.
    failPicture = picture(fmt::format("image/over/die_{}.png", chapterart::targetName(shown)));
    failPicture->setPosition(
        W / 2, board->getPosition().y + failPicture->getContentSize().height * 0.7f * kScale);
    addChild(failPicture, kZ);

    failText = picture(fmt::format("image/over/fail_{}.png", chapterart::targetName(shown)));
    // Placed from the failure picture's lower edge, so that picture has to be positioned first.
    // With the edge at 700 and a displayed text height of 40, the text goes to 675.
    failText->setPosition(W / 2, failPicture->getBoundingBox().minY() -
                                     failText->getContentSize().height * kScale + 15);
    addChild(failText, kZ);

    // Every node added directly to the layer must be listed, or it would stay above the screen
    // while the rest slides. The casts give the list's elements one common type.
    for (vmq::Node* n : {static_cast<vmq::Node*>(board), static_cast<vmq::Node*>(title),
                         static_cast<vmq::Node*>(menu), static_cast<vmq::Node*>(failPicture),
                         static_cast<vmq::Node*>(failText)}) {
        slide_.add(n);
    }
}

void GameOver::initExtreme() {
    const vmq::Size visible = vmq::Director::instance().visibleSize();
    const float W = visible.width;
    const float H = visible.height;
    SaveStore& store = currentSaveStore();

    board = picture("image/over/extreme_panel.png");
    board->setPosition(W / 2, H + board->getContentSize().height * 0.44f / 2);
    addChild(board, kZ);
    const vmq::Rect box = board->getBoundingBox();

    selectItem = SlidingBoard::fileButton("image/stage/btn_home.png",
                                          [this](vmq::Ref* s) { menuSelectCallback(s); });
    const vmq::Size home = selectItem->getContentSize();
    // Three buttons' widths share the board (less a 5-point margin each side) in equal gaps:
    // home takes the first slot, retry the middle one. The run boxes end above both in every
    // state (checked by the panel layout tests), so they keep these places.
    const float gap = ((board->getContentSize().width * kScale - 10) - home.width * kScale * 3) / 3;
    // With a displayed board width of 310 and buttons 60 wide, the gap is (300 - 180) / 3 = 40,
    // which puts home 5 + 40 + 30 = 75 points from the board's left edge.
    selectItem->setPosition(box.minX() + 5 + gap + home.width * kScale / 2,
                            box.minY() + home.height * kScale);
    restartItem =
        SlidingBoard::frameButton("cw_an.png", [this](vmq::Ref* s) { menuRestartCallback(s); });
    restartItem->setPosition(W / 2, selectItem->getPosition().y);
    menu = vmq::Menu::create({selectItem, restartItem});

    failPicture = picture("image/over/die1.png");
    failPicture->setPosition(
        W / 2, board->getPosition().y + failPicture->getContentSize().height * 0.8f * kScale);
    // This test also uses up the flag, so it must run only once per panel.
    failPicture->setVisible(takeDeathCause());
    addChild(failPicture, kZ);

    title = picture("image/over/extreme_title_fail.png");
    title->setPosition(W / 2, H + board->getContentSize().height * 0.44f);
    addChild(title, kZ);

    currentRun = picture("image/over/extreme_grade_current.png");
    // The two result rows hang from the failure picture's box whether it is visible or not, so the
    // layout is the same with and without a death cause.
    currentRun->setPosition(
        box.minX() + currentRun->getContentSize().width * 0.4f + 12,
        failPicture->getBoundingBox().minY() - currentRun->getContentSize().height * kScale);
    addChild(currentRun, kZ);

    bestRun = picture("image/over/extreme_grade_history.png");
    bestRun->setPosition(
        currentRun->getPosition().x,
        currentRun->getBoundingBox().minY() - bestRun->getContentSize().height * kScale);
    addChild(bestRun, kZ);

    shareItem =
        SlidingBoard::frameButton("xyyx.png", [this](vmq::Ref* s) { menuShareCallback(s); });
    shareItem->setPosition(W / 2, box.minY());
    // Only the exact text "true" shows the button; any other answer keeps it hidden.
    shareItem->setVisible(PlatformHandler::getInstance()->getOnlineData("open_share") == "true");
    // As a menu item it slides along with the menu, which is why it is missing from the slide list
    // below.
    menu->addItem(shareItem);

    const int run = store.getInteger(sk::kMaximumDanqianguoguanshu, 0);
    currentLabel = runNumber(run);
    // The factor lowers the number slightly, by 4 points at a height of 800. It is applied to the
    // position above the screen, and the slide then carries the offset along.
    currentLabel->setPosition(currentRun->getBoundingBox().maxX() - 28,
                              currentRun->getPosition().y * 0.995f);
    addChild(currentLabel, kZ);

    newRecord = picture("image/over/extreme_new.png");
    newRecord->setPosition(
        currentRun->getBoundingBox().maxX() + newRecord->getContentSize().width * kScale / 2,
        board->getPosition().y - newRecord->getContentSize().height * kScale / 2 + 5);
    newRecord->setVisible(false);
    addChild(newRecord, kZ);

    // Only a longer run is a new record; an equal one is not.
    if (store.getInteger(sk::kMaxguoguan, 0) < run) {
        store.raiseInteger(sk::kMaxguoguan, run);
        newRecord->setVisible(true);
    }
    // Read again after the possible update, so a beaten record shows the new value. With a stored
    // best of 7, a run of 9 shows 9 and the badge, while a run of 7 shows 7 without it.
    bestLabel = runNumber(store.getInteger(sk::kMaxguoguan, 0));
    bestLabel->setPosition(bestRun->getBoundingBox().maxX() - 28,
                           bestRun->getPosition().y * 0.995f);
    addChild(bestLabel, kZ);

    for (vmq::Node* n : {static_cast<vmq::Node*>(board), static_cast<vmq::Node*>(title),
                         static_cast<vmq::Node*>(menu), static_cast<vmq::Node*>(failPicture),
                         static_cast<vmq::Node*>(currentRun), static_cast<vmq::Node*>(bestRun),
                         static_cast<vmq::Node*>(currentLabel), static_cast<vmq::Node*>(bestLabel),
                         static_cast<vmq::Node*>(newRecord)}) {
        slide_.add(n);
    }
}

float GameOver::slideDistance() const {
    // Half the screen plus half the displayed board. For H = 640 and a displayed height of 200
    // this gives 420, which brings a board resting on the top edge at 740 down to 320, the middle.
    const float H = vmq::Director::instance().visibleSize().height;
    return H / 2 + board->getContentSize().height * kScale / 2;
}

void GameOver::moveDown() {
    // Negative is downwards; moveUp passes the same distance as a positive value, so the board
    // ends where it started.
    slide_.show(-slideDistance(), kSlide, failPicture);
}

void GameOver::moveUp() {
    // The flag is read when the close has finished, not when it starts. After a restart the level
    // scene is being replaced, and a pop would take away the wrong scene.
    slide_.close(slideDistance(), kSlide, failPicture, kAfterClose, [this] {
        if (!restartChosen) vmq::Director::instance().popScene();
    });
}

void GameOver::menuRestartCallback(vmq::Ref*) {
    pressOnce(restartItem, [this] {
        if (extreme_) {
            // A new run: no heart is spent and the panel does not close first.
            currentSaveStore().setInteger(sk::kMaximumDanqianguoguanshu, 0);
            // The store was reset first, so the new level starts with a run count of 0. If the
            // replacement is refused the board stays up and its hold is released.
            if (!SceneNavigator::replaceLevel(SceneNavigator::randomLevel())) slide_.release();
            return;
        }
        // A player's own level costs no heart; the others spend one.
        const bool free = levelplay::isOwnLevel(level);
        // Refreshes this panel's copy from the store, so the check for a remaining heart does not
        // rely on an old count.
        if (!free) clock.loadRemaining();
        if (!free && clock.tl < 1) {
            openRefill();
            return;
        }
        // The heart is paid before the level is replaced; if the payment is refused, the board
        // stays and nothing is rebuilt.
        if (!free && !clock.spendOne()) {
            slide_.release();
            return;
        }
        // Has to be set before moveUp, whose final step would otherwise pop the scene.
        restartChosen = true;
        moveUp();
        if (!SceneNavigator::replaceLevel(level)) {
            vmq::logError("game-over panel: level {} could not be rebuilt for the retry", level);
        }
    });
}
