/*
 * Builds its whole node tree once, in init, and leaves the motion to looping actions, so there is
 * no per-frame update code. The sprite sheet has to be loaded first, because addRing and addMenu
 * both fetch their sprites by frame name. After that, state changes only through callbacks: count
 * raises clicks_ and rewrites counter_, while the pause button and the Back key act on the shared
 * Director.
 */
#include "SampleScene.h"

#include <fmt/format.h>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/director/Director.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr const char* kSheet = "QZRT_XM_HUD.plist";
constexpr const char* kFont = "num/numBlack.fnt";
}  // namespace

// Gives back null when init fails; the RefPtr then drops the half-built scene, so callers must
// check the result.
vmq::RefPtr<SampleScene> SampleScene::create() {
    vmq::RefPtr<SampleScene> s(new SampleScene());
    return s->init() ? s : nullptr;
}

bool SampleScene::init() {
    if (!Scene::init()) return false;
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    // Depth runs from -1 for this backdrop through 1 for the ring and 2 for the counter to 3 for
    // the menu.
    addChild(vmq::LayerColor::create({40, 60, 110, 255}), -1);
    addRing();
    addMenu();

    counter_ = vmq::Label::createWithBMFont(kFont, "", vmq::TextHAlignment::Center);
    const vmq::Size v = vmq::Director::instance().visibleSize();
    counter_->setPosition(v.width / 2, v.height - 40);
    counter_->setScale(0.4f);
    addChild(counter_, 2, "counter");
    counter_->setString("满 0");

    auto keys = vmq::EventListenerKeyboard::create();
    keys->onKeyReleased = [](vmq::KeyCode k) {
        if (k == vmq::KeyCode::Back) vmq::Director::instance().end();
    };
    addKeyListener(keys);
    return true;
}

// Steps 30 degrees per sprite. Sine feeds x and cosine feeds y, so i = 0 sits at centre + (0, 100)
// and i = 3 at centre + (100, 0).
void SampleScene::addRing() {
    const vmq::Size v = vmq::Director::instance().visibleSize();
    const vmq::Vec2 centre{v.width / 2, v.height / 2 + 10};
    for (int i = 0; i < 12; ++i) {
        // Seven frame names serve twelve sprites, so i = 7 starts again at heart0.png.
        auto s = vmq::Sprite::createWithSpriteFrameName(fmt::format("heart{}.png", i % 7));
        const float angle = vmq::degToRad(30.0f * float(i));
        s->setPosition(centre + vmq::Vec2{std::sin(angle), std::cos(angle)} * 100);
        s->setRotation(30.0f * float(i));
        // Both channels fit a byte up to the last sprite, where i = 11 gives green 230 and blue
        // 90. A longer ring would wrap: i = 14 makes green 260, stored as 4.
        s->setColor({255, uint8_t(120 + 10 * i), uint8_t(255 - 15 * i)});
        addChild(s, 1);
        const float t = 0.6f + 0.1f * float(i % 4);
        s->runAction(vmq::RepeatForever::create(vmq::RotateBy::create(2.0f + float(i % 3), 360)));
        // The differing moduli keep neighbours out of step. For i = 7, t is 0.9, so growing,
        // shrinking and the 0.2 s delay take 2.0 s, against 3 s for a full turn.
        s->runAction(vmq::RepeatForever::create(vmq::Sequence::create(
            {vmq::Spawn::create({vmq::ScaleTo::create(t, 1.4f), vmq::FadeTo::create(t, 90)}),
             vmq::Spawn::create({vmq::ScaleTo::create(t, 0.8f, 1.1f), vmq::FadeTo::create(t, 255)}),
             vmq::DelayTime::create(0.1f * float(i % 5))})));
    }
    auto star = vmq::Sprite::createWithSpriteFrameName("xg_star.png");
    star->setPosition(centre);
    star->setScale(-1.5f, 1.5f);  // mirrored, to show negative scales
    star->runAction(vmq::RepeatForever::create(vmq::RotateBy::create(4, -360)));
    addChild(star, 1, "star");
}

void SampleScene::addMenu() {
    const vmq::Size v = vmq::Director::instance().visibleSize();
    auto countItem = vmq::MenuItemSprite::create(vmq::Sprite::createWithSpriteFrameName("gk00.png"),
                                                 vmq::Sprite::createWithSpriteFrameName("gk01.png"),
                                                 [this](vmq::Ref*) { count(); });
    countItem->setPosition(v.width / 2 - 80, 40);
    countItem->setName("countButton");
    auto pauseItem = vmq::MenuItemSprite::create(
        vmq::Sprite::createWithSpriteFrameName("xg_star_bai.png"),
        vmq::Sprite::createWithSpriteFrameName("xg_star.png"), [](vmq::Ref* sender) {
            auto& d = vmq::Director::instance();
            if (d.isPaused())
                d.resume();
            else
                d.pause();
            // Read after the toggle, so the button dims to 140 while paused and returns to 255 on
            // resume.
            static_cast<vmq::Node*>(sender)->setOpacity(d.isPaused() ? 140 : 255);
        });
    pauseItem->setPosition(v.width / 2 + 80, 40);
    pauseItem->setName("pauseButton");
    addChild(vmq::Menu::create({countItem, pauseItem}), 3, "menu");
}

void SampleScene::count() {
    ++clicks_;
    if (counter_) counter_->setString(fmt::format("满 {}", clicks_));
}
