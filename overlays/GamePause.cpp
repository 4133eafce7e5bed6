#include "overlays/GamePause.h"

#include "core/CreateAndInit.h"
#include "core/Music.h"
#include "core/OwnLevel.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/SceneNavigator.h"
#include "core/TitleFlags.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "platform/PlatformHandler.h"
#include "stamina/BCTL.h"

namespace sk = savedkey;

namespace {

constexpr int kZ = 6;
constexpr float kScale = SlidingBoard::kScale;

void showFrame(vmq::MenuItemSprite* item, const char* frame) {
    item->setNormalImage(vmq::Sprite::createWithSpriteFrameName(frame));
}

}  // namespace

vmq::RefPtr<GamePause> GamePause::create(int level) {
    return createAndInit<GamePause>(level);
}

GamePause::GamePause(int forLevel)
    : level(forLevel), clock(currentSaveStore(), currentWallClock()) {}

GamePause::~GamePause() = default;

bool GamePause::init() {
    if (!initWithColor({0, 0, 0, 110})) return false;
    auto& frames = vmq::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("res/image/stage/QZRT_XM_GG.plist",
                                   "res/image/stage/QZRT_XM_GG.png");
    frames.addSpriteFramesWithFile("res/image/Pause/QZRT_XM_ZTMB.plist",
                                   "res/image/Pause/QZRT_XM_ZTMB.png");
    const vmq::Size visible = vmq::Director::instance().visibleSize();

    board = vmq::Sprite::createWithSpriteFrameName("zt_db.png");
    board->setScale(kScale);
    board->setPosition(visible.width / 2,
                       visible.height + board->getContentSize().height * kScale / 2);
    addChild(board, kZ);
    const vmq::Vec2 c = board->getPosition();

    continueSprite = vmq::Sprite::createWithSpriteFrameName("zt_jx_an.png");
    continueSprite->setScale(kScale);
    continueSprite->setPosition(c);
    continueSprite->setName(kContinueName);
    addChild(continueSprite, kZ);

    // The four buttons form a cross around the continue picture, each one and a half of its
    // own displayed size from the centre.
    effectItem = SlidingBoard::frameButton(TitleFlags::EffectOn ? "yx_an_1.png" : "yx_an_2.png",
                                           [this](vmq::Ref* s) { menuEffectCallback(s); });
    effectItem->setPosition(c.x - effectItem->getContentSize().width * kScale * 1.5f, c.y);
    restartItem =
        SlidingBoard::frameButton("cw_an.png", [this](vmq::Ref* s) { menuRestartCallback(s); });
    restartItem->setPosition(c.x + restartItem->getContentSize().width * kScale * 1.5f, c.y);
    musicItem = SlidingBoard::frameButton(TitleFlags::MusicOn ? "yy_an_1.png" : "yy_an_2.png",
                                          [this](vmq::Ref* s) { menuMusicCallback(s); });
    musicItem->setPosition(c.x, c.y + musicItem->getContentSize().height * kScale * 1.5f);
    selectItem =
        SlidingBoard::frameButton("hdxg_an.png", [this](vmq::Ref* s) { menuSelectCallback(s); });
    selectItem->setPosition(c.x, c.y - selectItem->getContentSize().height * kScale * 1.5f);
    menu = vmq::Menu::create({effectItem, restartItem, musicItem, selectItem});
    menu->setPosition(0, 0);

    slide_.add(board);
    slide_.add(continueSprite);
    slide_.add(menu);
    moveDown();
    addChild(menu, kZ);
    PlatformHandler::getInstance()->showInterstitialAd("gamePause");
    return true;
}

float GamePause::slideDistance() const {
    const float H = vmq::Director::instance().visibleSize().height;
    return H / 2 + board->getContentSize().height * kScale / 2;
}

void GamePause::moveDown() {
    slide_.show(-slideDistance(), kSlide, menu, [this] {
        // A refill board opened from the HUD's heart counter while this board slid in is still
        // sliding itself: pausing now would freeze it half-way, with its buttons (whose press is
        // an action) dead and every touch swallowed. Leave the engine running under it, as when
        // a refused restart opens one, and let it pause the engine when it closes.
        if (vmq::Node* scene = getParent()) {
            for (vmq::Node* n : scene->children()) {
                if (auto* refill = dynamic_cast<BCTL*>(n)) {
                    refill->setPauseOnClose(true);
                    return;
                }
            }
        }
        vmq::Director::instance().pause();
    });
}

void GamePause::moveUp() {
    if (leaving_) return;
    leaving_ = true;
    slide_.close(slideDistance(), kSlide, menu, 0, [this] { removeFromParent(); });
}

void GamePause::menuMusicCallback(vmq::Ref*) {
    if (TitleFlags::MusicOn) {
        TitleFlags::MusicOn = false;
        currentSaveStore().setBool(sk::kMusic, false);
        showFrame(musicItem, "yy_an_2.png");
        // Building a Music preloads both tracks, which silences the one playing.
        music = std::make_unique<Music>();
    } else {
        TitleFlags::MusicOn = true;
        currentSaveStore().setBool(sk::kMusic, true);
        showFrame(musicItem, "yy_an_1.png");
        music = std::make_unique<Music>();
        music->setbgMusic(Music::kLevelTrack);
    }
}

void GamePause::menuEffectCallback(vmq::Ref*) {
    TitleFlags::EffectOn = !TitleFlags::EffectOn;
    currentSaveStore().setBool(sk::kEffect, TitleFlags::EffectOn);
    showFrame(effectItem, TitleFlags::EffectOn ? "yx_an_1.png" : "yx_an_2.png");
}

void GamePause::savedate() {
    clock.savedate();
}

void GamePause::menuRestartCallback(vmq::Ref*) {
    if (leaving_) return;
    vmq::Director& director = vmq::Director::instance();
    // A player's own level costs no heart; the others spend one.
    const bool free = levelplay::isOwnLevel(level);
    // The stored remaining time as the HUD last wrote it; no credit for time away here.
    if (!free) clock.loadRemaining();
    if (!free && clock.tl < 1) {
        // The refill board needs the engine running to slide; it pauses it again on close.
        director.resume();
        if (auto refill = BCTL::create()) {
            refill->setPauseOnClose(true);
            if (vmq::Node* scene = getParent()) scene->addChild(refill);
        }
        return;
    }
    if (!free && !clock.spendOne()) return;
    leaving_ = true;
    director.resume();
    if (!SceneNavigator::replaceLevel(level)) {
        vmq::logError("pause panel: level {} could not be rebuilt for the restart", level);
        leaving_ = false;
        director.pause();
    }
}

void GamePause::menuSelectCallback(vmq::Ref*) {
    if (leaving_) return;
    leaving_ = true;
    if (TitleFlags::MusicOn) {
        music = std::make_unique<Music>();
        music->setbgMusic(Music::kMenuTrack);
    }
    vmq::Director& director = vmq::Director::instance();
    director.popScene();
    director.resume();
    TitleFlags::backToSelect = true;
}
