/*
 * Builds the sound switches and the share button, slides them and turns touches into changes. The
 * panel hands in the frame's bottom edge first, then the slide distance, which places everything
 * at the starting position and sets it moving. Both switches are drawn on, and initmusicEffect
 * afterwards moves those that are off. From then on each flip carries the new state to the save
 * store, the running game's flag and the pictures together, so they stay in step.
 */
#include "menus/xuanxianLayer.h"

#include "core/CreateAndInit.h"
#include "core/Music.h"
#include "core/Pictures.h"
#include "core/PressGate.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "engine/action/MoveBy.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "menus/startScene.h"
#include "platform/PlatformHandler.h"

namespace sk = savedkey;

namespace {

constexpr float kScale = 0.45f;
constexpr const char* kOnBack = "sz_kq_db.png";
constexpr const char* kOffBack = "sz_gb_db.png";

}  // namespace

vmq::RefPtr<xuanxianLayer> xuanxianLayer::create() {
    return createAndInit<xuanxianLayer>();
}

// Both are defined here, where Music is a complete type: the header only forward-declares it, and
// unique_ptr needs the full class to destroy it.
xuanxianLayer::xuanxianLayer() = default;
xuanxianLayer::~xuanxianLayer() = default;

bool xuanxianLayer::init() {
    if (!vmq::Layer::init()) return false;
    touches_ = vmq::EventListenerTouchOneByOne::create();
    touches_->onTouchBegan = [this](const vmq::Touch& t) {
        touchAt(t.location());
        return true;
    };
    initEventListener();
    return true;
}

void xuanxianLayer::initbgMinY(float y) {
    bgMinY = y;
}

// The frame edge must already be set through initbgMinY, since initSpr places from it. The slide
// comes last because it moves only the children that exist by then.
void xuanxianLayer::initmoveLong(float distance) {
    moveLong = distance;
    initSpr();
    moveDown();
}

void xuanxianLayer::initSpr() {
    const float W = vmq::Director::instance().visibleSize().width;
    // Share button in the upper half of the body, the two switches side by side below it,
    // each with its caption above it.
    shareButton = framePicture("sz_an.png");
    shareButton->setPosition(W / 2, bgMinY + 118);
    addChild(shareButton);
    shareText = framePicture("sz_fx_an.png");
    shareText->setPosition(shareButton->getPosition());
    addChild(shareText);
    shareBadge = framePicture("sz_smg_an.png");
    shareBadge->setAnchorPoint({0.1f, 0.1f});
    const vmq::Rect sb = shareButton->getBoundingBox();
    shareBadge->setPosition(sb.maxX() - 6, sb.maxY() - 8);
    addChild(shareBadge);

    auto makeSwitch = [&](float x, const char* knobFrame, const char* captionFrame,
                          vmq::RefPtr<vmq::Sprite>& back, vmq::RefPtr<vmq::Sprite>& knob,
                          vmq::RefPtr<vmq::Sprite>& caption) {
        back = framePicture(kOnBack);
        back->setPosition(x, bgMinY + 42);
        addChild(back);
        knob = framePicture(knobFrame);
        const float bw = back->getBoundingBox().size.width;
        const float kw = knob->getContentSize().width;
        // Leaves the knob 2 points inside the back's right edge: with a back 100 wide and a knob
        // picture 60 wide, the centre is x + 50 - 13.5 - 2 = x + 34.5.
        knob->setPosition(x + bw / 2 - kw * kScale / 2 - 2, back->getPosition().y);
        addChild(knob);
        caption = framePicture(captionFrame);
        caption->setPosition(x,
                             back->getBoundingBox().maxY() + caption->getBoundingBox().size.height);
        addChild(caption);
    };
    makeSwitch(W / 2 - 62, "yy_an_1.png", "sz_yy_zi.png", musicBack, musicKnob, musicCaption);
    makeSwitch(W / 2 + 62, "yx_an_1.png", "sz_yx_zi.png", effectBack, effectKnob, effectCaption);

    PlatformHandler* host = PlatformHandler::getInstance();
    // Any value but "true" hides the button. The pictures stay in the layer, so touchAt has to
    // test visibility.
    if (host->getReviewStatus() || host->getOnlineData("open_share") != "true") {
        shareButton->setVisible(false);
        shareText->setVisible(false);
        shareBadge->setVisible(false);
    }
}

void xuanxianLayer::moveDown() {
    for (vmq::Node* n : children()) n->runAction(vmq::MoveBy::create(kSlideTime, {0, -moveLong}));
}

void xuanxianLayer::moveUp() {
    for (vmq::Node* n : children()) n->runAction(vmq::MoveBy::create(kSlideTime, {0, moveLong}));
}

// The step starts from where the knob stands: half its scaled width plus 0.2 of the unscaled
// width, so a picture 60 wide at scale 0.45 moves 13.5 + 12 = 25.5 left. knobOn steps right by the
// same rule. Call the two only in turn, or the knob runs off its back.
void xuanxianLayer::knobOff(vmq::Sprite* knob, const char* frameName) {
    knob->setSpriteFrame(frameName);
    knob->setPositionX(knob->getBoundingBox().minX() - knob->getContentSize().width * 0.2f);
}

void xuanxianLayer::knobOn(vmq::Sprite* knob, const char* frameName) {
    knob->setSpriteFrame(frameName);
    knob->setPositionX(knob->getBoundingBox().maxX() + knob->getContentSize().width * 0.2f);
}

// Meant to run once, after initSpr has built both switches as on; a second run while one is off
// would shift its knob again.
void xuanxianLayer::initmusicEffect() {
    if (!startScene::MusicOn) {
        musicOn = false;
        knobOff(musicKnob, "yy_an_2.png");
        musicBack->setSpriteFrame(kOffBack);
    }
    if (!startScene::EffectOn) {
        effectOn = false;
        knobOff(effectKnob, "yx_an_2.png");
        effectBack->setSpriteFrame(kOffBack);
    }
}

void xuanxianLayer::initEventListener() {
    // Keeps a repeated call from registering the same listener twice; init already makes the first
    // call.
    if (listening_) return;
    addTouchListener(touches_);
    listening_ = true;
}

void xuanxianLayer::removeListener() {
    if (!listening_) return;
    vmq::Director::instance().eventDispatcher().removeListener(touches_);
    listening_ = false;
}

void xuanxianLayer::flipMusic() {
    SaveStore& store = currentSaveStore();
    musicOn = !musicOn;
    store.setBool(sk::kMusic, musicOn);
    startScene::MusicOn = musicOn;
    music_ = std::make_unique<Music>();  // building it silences the background track
    if (musicOn) {
        music_->setbgMusic(Music::kMenuTrack);
        musicBack->setSpriteFrame(kOnBack);
        knobOn(musicKnob, "yy_an_1.png");
    } else {
        musicBack->setSpriteFrame(kOffBack);
        knobOff(musicKnob, "yy_an_2.png");
    }
}

void xuanxianLayer::flipEffect() {
    effectOn = !effectOn;
    currentSaveStore().setBool(sk::kEffect, effectOn);
    startScene::EffectOn = effectOn;
    if (effectOn) {
        effectBack->setSpriteFrame(kOnBack);
        knobOn(effectKnob, "yx_an_1.png");
    } else {
        effectBack->setSpriteFrame(kOffBack);
        knobOff(effectKnob, "yx_an_2.png");
    }
}

void xuanxianLayer::touchAt(vmq::Vec2 p) {
    // Touches are listened for from init on, before initSpr has built the pictures tested below.
    if (!musicBack) return;
    if (musicBack->getBoundingBox().containsPoint(p)) {
        flipMusic();
    } else if (effectBack->getBoundingBox().containsPoint(p)) {
        flipEffect();
    }
    if (shareButton->isVisible() && shareButton->getBoundingBox().containsPoint(p)) {
        PressGate::bounce(shareButton, [] { PlatformHandler::getInstance()->share(); });
    }
}
