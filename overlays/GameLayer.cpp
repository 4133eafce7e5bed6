#include "overlays/GameLayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/CreateAndInit.h"
#include "core/RoseCount.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/SavedRanges.h"
#include "core/TitleFlags.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/director/Director.h"
#include "stamina/RoseFeedback.h"

namespace sk = savedkey;

namespace {

constexpr float kPictureScale = 0.45f;
constexpr float kNumberScale = 0.2f;
constexpr float kSlashScale = 0.4f;

vmq::RefPtr<vmq::Label> number(int value) {
    auto label = vmq::Label::createWithBMFont(GameLayer::kFont, std::to_string(value),
                                              vmq::TextHAlignment::Center);
    if (label) label->setScale(kNumberScale);
    return label;
}

}  // namespace

vmq::RefPtr<GameLayer> GameLayer::create() {
    return createAndInit<GameLayer>();
}

GameLayer::GameLayer() : clock(currentSaveStore(), currentWallClock()) {}

GameLayer::Widgets GameLayer::widgets() const {
    return {pauseButton.get(), heartCounter.get(),     roseCounter.get(),         clockLabel.get(),
            roseLabel.get(),   levelRoseLabel.get(),   levelRoseTotalLabel.get(), heartSprite.get(),
            roseSlash.get(),   levelRoseCounter.get(), runCounter.get(),          runNumber.get()};
}

bool GameLayer::init() {
    if (!vmq::Layer::init()) return false;
    extreme = currentSaveStore().getBool(sk::kMaximum, false);
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet, kSheetTexture);
    layoutTopRow();

    schedule(
        [this](float dt) {
            levelRoseLabel->setString(std::to_string(RoseCount::getrose));
            levelRoseTotalLabel->setString(std::to_string(RoseCount::rosenum));
            fadeCounters(dt);
        },
        0, "GameLayer");

    if (!extreme) {
        readdata();
        clock.deriveCountdown();
        refreshTL();
        // The loaded countdown is shown as digits even when the clock is full ("0:00"); the
        // full text only appears once a tick or a bought heart makes the clock full.
        clockLabel = vmq::Label::createWithBMFont(
            kFont, fmt::format("{}:{:02d}", clock.cmin, clock.csec), vmq::TextHAlignment::Center);
        clockLabel->setScale(kNumberScale);
        const float W = vmq::Director::instance().visibleSize().width;
        // On the hearts' line. (Set 0.07 of its line height lower, as first planned, the font's
        // tall glyphs sat on the counter's lower rim.)
        clockLabel->setPosition(W / 2.5f, heartSprite->getPosition().y);
        addChild(clockLabel);
        firstTick = true;
    }
    schedule([this](float dt) { countdown(dt); }, 1.0f, "countdown");
    return true;
}

void GameLayer::layoutTopRow() {
    const vmq::Size visible = vmq::Director::instance().visibleSize();
    const float W = visible.width;
    const float H = visible.height;

    roseCounter = vmq::Sprite::create("image/stage/btnRoseCount.png");
    roseCounter->setScale(kPictureScale);
    roseCounter->setName(rosefeedback::kCounterName);
    roseCounter->setPosition(W / 8,
                             H - roseCounter->getContentSize().height * kPictureScale / 2 - 9);
    addChild(roseCounter);
    const float rowY = roseCounter->getPosition().y;

    pauseButton = vmq::Sprite::create("res/image/Pause/btnPause.png");
    pauseButton->setScale(kPictureScale);
    pauseButton->setPosition(W / 1.08f, rowY);
    addChild(pauseButton);

    if (!extreme) {
        heartCounter = vmq::Sprite::create("image/stage/btnHeartCount.png");
        heartCounter->setScale(kPictureScale);
        heartCounter->setPosition(W / 2.6f, rowY);
        addChild(heartCounter);
    } else {
        runCounter = vmq::Sprite::create("image/stage/picDayCount.png");
        runCounter->setScale(kPictureScale);
        runCounter->setPosition(W / 2.6f, rowY - 4);
        addChild(runCounter);
        // The run counter shows the level of the run being played: 1 for the first one.
        runNumber = number(
            savedrange::add(sk::kMaximumDanqianguoguanshu,
                            currentSaveStore().getInteger(sk::kMaximumDanqianguoguanshu, 0), 1));
        runNumber->setPosition(runCounter->getPosition().x, runCounter->getPosition().y * 0.994f);
        addChild(runNumber, 2);
    }

    levelRoseCounter = vmq::Sprite::create("image/stage/picGetRose.png");
    vmq::Sprite* levelRoses = levelRoseCounter.get();
    levelRoses->setScale(kPictureScale);
    levelRoses->setPosition(W / 1.45f, rowY - 4);
    addChild(levelRoses);
    const float roseY = levelRoses->getPosition().y;
    const float left = levelRoses->getBoundingBox().minX();
    const float width = levelRoses->getContentSize().width * kPictureScale;

    roseLabel = number(currentSaveStore().getInteger(sk::kMeigui, 0));
    roseLabel->setPosition(W / 7.35f, H - roseLabel->getContentSize().height * 0.43f);
    addChild(roseLabel);

    levelRoseLabel = number(RoseCount::getrose);
    const float numberDrop = levelRoseLabel->getContentSize().height * 0.01f;
    levelRoseLabel->setPosition(W / 1.45f, roseY - numberDrop);
    addChild(levelRoseLabel);

    roseSlash = vmq::Sprite::createWithSpriteFrameName("jsmb_gan_zi.png");
    roseSlash->setScale(kSlashScale);
    roseSlash->setPosition(left + width * 0.6f, roseY);
    addChild(roseSlash);

    levelRoseTotalLabel = number(RoseCount::rosenum);
    levelRoseTotalLabel->setPosition(left + width * 0.7f, roseY - numberDrop);
    addChild(levelRoseTotalLabel);
}

void GameLayer::fadeCounters(float dt) {
    if (!watched_) return;
    const std::vector<vmq::Rect> under = watched_();
    // Each pill with what is written on it, faded together.
    const std::vector<std::vector<vmq::Node*>> counters = {
        {roseCounter.get(), roseLabel.get()},
        {heartCounter.get(), heartSprite.get(), clockLabel.get()},
        {runCounter.get(), runNumber.get()},
        {levelRoseCounter.get(), levelRoseLabel.get(), roseSlash.get(), levelRoseTotalLabel.get()}};
    // Fully across in 0.15 s.
    const int step = std::max(1, static_cast<int>(dt / 0.15f * (255 - kSeeThrough)));
    for (const std::vector<vmq::Node*>& group : counters) {
        vmq::Node* pill = group.front();
        if (!pill) continue;
        const vmq::Rect box = getNodeToWorldTransform().applyToRect(pill->getBoundingBox());
        const bool covers = std::any_of(under.begin(), under.end(),
                                        [&](const vmq::Rect& r) { return box.intersectsRect(r); });
        const int target = covers ? kSeeThrough : 255;
        const int now = pill->getOpacity();
        const int next = now < target ? std::min(target, now + step) : std::max(target, now - step);
        for (vmq::Node* n : group) {
            if (n) n->setOpacity(static_cast<uint8_t>(next));
        }
    }
}

void GameLayer::readdata() {
    // Starting a level spent a heart, so a partial credit that leaves three minutes or less
    // still shows the five hearts the player had at the start.
    if (clock.readdata() == StaminaClock::Load::Partial && clock.countmin <= 3) clock.tl = 5;
}

void GameLayer::savedate() {
    clock.savedate();
}

void GameLayer::refreshTL() {
    if (!heartSprite) {
        heartSprite = vmq::Sprite::createWithSpriteFrameName("heart6.png");
        heartSprite->setScale(kPictureScale);
        const float W = vmq::Director::instance().visibleSize().width;
        const float y = heartCounter ? heartCounter->getPosition().y : roseCounter->getPosition().y;
        heartSprite->setPosition(W / 3, y - 1);
        addChild(heartSprite);
    }
    const std::string frame = clock.heartFrameName();
    if (frame.empty()) {
        heartSprite->setVisible(false);
        return;
    }
    heartSprite->setVisible(true);
    heartSprite->setSpriteFrame(frame);
}

void GameLayer::showRoses() {
    roseLabel->setString(std::to_string(currentSaveStore().getInteger(sk::kMeigui, 0)));
}

void GameLayer::showClock(const std::string& text) {
    if (clockLabel && !text.empty()) clockLabel->setString(text);
}

void GameLayer::handleRequest() {
    if (TitleFlags::refreshTL || TitleFlags::isFull) {
        const bool fill = TitleFlags::isFull && !TitleFlags::refreshTL;
        if (extreme) {
            // No clock runs here in extreme mode; load the stored one with its credit, as the
            // level select would hold it, so the bought heart lands on the real clock.
            clock.readdata();
            clock.deriveCountdown();
        }
        if (fill) {
            TitleFlags::isFull = false;
            clock.fillUp();
        } else {
            TitleFlags::refreshTL = false;
            clock.addOneHeart();
        }
        if (!extreme) {
            showClock(clock.countdownText());
            refreshTL();
        }
        showRoses();
        return;
    }
    if (TitleFlags::backToSelect) {
        showRoses();  // the level select clears it once it runs again
        return;
    }
    if (TitleFlags::refreshMG) {
        TitleFlags::refreshMG = false;
        showRoses();
    }
}

void GameLayer::countdown(float) {
    if (firstTick && !extreme) {
        firstTick = false;
        clock.countmin = currentSaveStore().getInteger(sk::kCountMin, 0);
        clock.countsec = currentSaveStore().getInteger(sk::kCountSec, 0);
        clock.deriveCountdown();
    }
    handleRequest();
    if (extreme) return;

    // A refund under the win panel may have changed the stored minutes, or made the clock full.
    // A copy that was full already has nothing to show anew: a full clock does not tick.
    const bool wasFull = clock.cmin == 0 && clock.csec == 0 && clock.isFull();
    if (clock.rereadRemainingMinutes()) {
        if (!wasFull) {
            showClock(clock.countdownText());
            refreshTL();
        }
        return;
    }
    const std::string shown = clock.countdown();
    if (shown.empty()) return;
    showClock(shown);
    refreshTL();
}
