// Things that act by themselves: roses, falling traps, bats, throwing windows, TNT, timers and
// conveyors, and the trap check that tests the character against them every 0.01 s.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/Music.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/TitleFlags.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/asset/SpriteFrameCache.h"
#include "level/Flight.h"
#include "level/GameFunc.h"
#include "level/ObjectKind.h"

using levelplay::ObjectKind;
using levelplay::typeNumber;

namespace {

constexpr float kTrapFactor = 0.18f;

struct ThrowKind {
    const char* sheet;
    const char* frames;
    const char* thing;
};

const ThrowKind* throwKind(int type) {
    static const ThrowKind kinds[] = {
        {"image/throw/flower/throw_flower.plist", "throw_flower{}.png",
         "image/throw/flower/flower.png"},
        {"image/throw/icebox/throw_icebox.plist", "throw_icebox{}.png",
         "image/throw/icebox/icebox.png"},
        {"image/throw/bottle/throw_bottle.plist", "throw_bottle{}.png",
         "image/throw/bottle/bottle.png"},
        {"image/throw/soccer/throw_soccer.plist", "throw_soccer{}.png",
         "image/throw/soccer/soccer.png"},
        {"image/throw/toy/throw_toy.plist", "throw_toy{}.png", "image/throw/toy/toy.png"},
        {"image/throw/balloon/throw_balloon.plist", "throw_balloon{}.png",
         "image/throw/balloon/balloon.png"},
    };
    if (!levelplay::isThrowingWindow(type)) return nullptr;
    return &kinds[type - typeNumber(ObjectKind::FlowerWindow)];
}

void eraseFrom(std::vector<vmq::RefPtr<vmq::Sprite>>& list, vmq::Sprite* s) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [s](const vmq::RefPtr<vmq::Sprite>& p) { return p.get() == s; }),
               list.end());
}

}  // namespace

void GameFunc::checktrap(float) {
    thrownToRemove.clear();
    rosesToRemove.clear();
    airTrapsToRemove.clear();
    spikedTrapsToRemove.clear();
    batsToRemove.clear();
    const float r = playerRadius(kTrapFactor);
    const vmq::Vec2 c = player->getPosition();
    auto meets = [&](vmq::Sprite* s) {
        const vmq::Rect box = s->getBoundingBox();
        const float nx = std::clamp(c.x, box.minX(), box.maxX());
        const float ny = std::clamp(c.y, box.minY(), box.maxY());
        return (c.x - nx) * (c.x - nx) + (c.y - ny) * (c.y - ny) <= r * r;
    };

    for (auto& rose : roses) {
        if (!meets(rose)) continue;
        playEffect(Music::kCoin);
        playArmature("exportjson/rose/meiguigx.ExportJson", "meiguigx", rose->getPosition(), 0.4f);
        rosesToRemove.push_back(rose);
        ++getrose;
        currentSaveStore().addInteger(savedkey::kMeigui, 1);
        TitleFlags::refreshMG = true;
    }
    // After the goal or another death the attempt is over: roses are still picked up and the
    // hazards go on moving, but they no longer kill (no second end over the first one).
    auto kills = [&](vmq::Sprite* s) {
        return meets(s) && !trapKilled && outcome_.result == LevelResult::Playing;
    };
    for (size_t k = 0; k < airTraps.size(); ++k) {
        vmq::Sprite* t = airTraps[k];
        if (kills(t)) trapKill(airTrapZones, static_cast<int>(k), typeNumber(ObjectKind::AirTrap));
        if (t->getPosition().y <= 0) airTrapsToRemove.push_back(t);
    }
    for (size_t k = 0; k < spikedTraps.size(); ++k) {
        vmq::Sprite* t = spikedTraps[k];
        if (kills(t))
            trapKill(spikedTrapZones, static_cast<int>(k), typeNumber(ObjectKind::SpikedTrap));
        if (t->getPosition().y <= 0) spikedTrapsToRemove.push_back(t);
    }
    for (auto& thing : thrownThings) {
        if (kills(thing)) trapKill(nullptr, -1, 0);
        const float y = thing->getPosition().y;
        if (y <= 0 || y >= mapHeight) thrownToRemove.push_back(thing);
    }
    for (size_t k = 0; k < bats.size(); ++k) {
        vmq::Sprite* b = bats[k];
        if (kills(b)) trapKill(batZones, static_cast<int>(k), typeNumber(ObjectKind::Bat));
        if (b->getPosition().y <= 0) batsToRemove.push_back(b);
    }

    const std::pair<std::vector<vmq::RefPtr<vmq::Sprite>>*, std::vector<vmq::RefPtr<vmq::Sprite>>*>
        removals[] = {{&thrownToRemove, &thrownThings},
                      {&airTrapsToRemove, &airTraps},
                      {&spikedTrapsToRemove, &spikedTraps},
                      {&batsToRemove, &bats}};
    for (const auto& [gone, list] : removals) {
        for (auto& s : *gone) {
            s->stopAllActions();
            eraseFrom(*list, s);
            s->removeFromParent();
        }
    }
    for (auto& rose : rosesToRemove) {
        eraseFrom(roses, rose);
        rose->removeFromParent();
    }
    thrownToRemove.clear();
    rosesToRemove.clear();
    airTrapsToRemove.clear();
    spikedTrapsToRemove.clear();
    batsToRemove.clear();
}

void GameFunc::trapKill(vmq::Rect* zones, int k, int type) {
    unschedule("checktrap");
    stopaction();
    player->setOpacity(255);
    flying = true;
    trapKilled = true;
    unschedule("rotatewiteCircle");
    unschedule("moveleft");
    unschedule("moveright");
    // The dead character no longer stands on anything: a TNT it was riding must not blast
    // its body off when the fuse runs out.
    currentTnt = -1;
    currentTimer = -1;
    if (zones) deltrap(zones, k, type);
    decide(LevelResult::Died, DeathCause::Trap);
    DeathforPX();
}

vmq::RefPtr<vmq::Action> GameFunc::throwwindow(int type) {
    const ThrowKind* kind = throwKind(type);
    if (!kind) return vmq::DelayTime::create(0);
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile(kind->sheet);
    return vmq::Animate::create(framesAnimation(kind->frames, 1, 9, 0.15f, 1));
}

void GameFunc::throwthing(vmq::Vec2 p, int type, float scale) {
    const ThrowKind* kind = throwKind(type);
    if (!kind) return;
    vmq::RefPtr<vmq::Sprite> thing = vmq::Sprite::create(kind->thing);
    thing->setPosition(p.x, p.y - 10);
    thing->setScale(scale);
    addChild(thing);
    thrownThings.push_back(thing);
    const float speed = fallSpeed - 200;
    const float y = thing->getPosition().y;
    if (type == typeNumber(ObjectKind::BalloonWindow)) {
        thing->runAction(vmq::MoveTo::create((mapHeight + 50 - y) / speed, {p.x, mapHeight + 50}));
    } else {
        thing->runAction(vmq::MoveTo::create(y / speed, {p.x, -50}));
    }
}

void GameFunc::trapdown(vmq::Sprite* trap) {
    const vmq::Vec2 at = trap->getPosition();
    trap->runAction(vmq::MoveTo::create((at.y + 10) / fallSpeed, {at.x, -10}));
}

void GameFunc::batfly(vmq::Sprite* bat) {
    const vmq::Vec2 at = bat->getPosition();
    bat->runAction(vmq::MoveTo::create((at.x + 10) / fallSpeed * 2, {-10, at.y}));
}

void GameFunc::deltrap(vmq::Rect zones[], int k, int type) {
    int* count = type == typeNumber(ObjectKind::AirTrap)      ? &airTrapZoneCount
                 : type == typeNumber(ObjectKind::SpikedTrap) ? &spikedTrapZoneCount
                 : type == typeNumber(ObjectKind::Bat)        ? &batZoneCount
                                                              : nullptr;
    // Only a zone that exists can be removed; the others keep their places.
    if (!count || k < 0 || k >= *count) return;
    ZonePartners& partners = type == typeNumber(ObjectKind::AirTrap)      ? airTrapZonePartners_
                             : type == typeNumber(ObjectKind::SpikedTrap) ? spikedTrapZonePartners_
                                                                          : batZonePartners_;
    for (int j = k; j <= *count - 2; ++j) {
        zones[j] = zones[j + 1];
        partners[j] = partners[j + 1];
    }
    partners[*count - 1] = nullptr;
    --*count;
}

void GameFunc::tntblink(vmq::Sprite* tnt) {
    tnt->runAction(vmq::RepeatForever::create(vmq::Sequence::create(
        {vmq::DelayTime::create(0.3f), vmq::CallFunc::create([this, tnt] { chetntimg1(tnt); }),
         vmq::DelayTime::create(0.3f), vmq::CallFunc::create([this, tnt] { chetntimg2(tnt); })})));
}

void GameFunc::chetntimg1(vmq::Sprite* tnt) {
    tnt->setTexture("image/TNT/TNT_2.png");
}

void GameFunc::chetntimg2(vmq::Sprite* tnt) {
    tnt->setTexture("image/TNT/TNT_3.png");
}

void GameFunc::tntboom(int i, vmq::Vec2 p) {
    if (currentTnt == i) {
        stopaction();
        unschedule("rotatewiteCircle");
        changespeed(typeNumber(ObjectKind::Tnt));
        launchAngle = player->getRotation();
        jumpOriginX = player->getPosition().x;
        jumpOriginY = player->getPosition().y;
        flightTime = 0;
        flying = true;
        runAction(vmq::Sequence::create({vmq::DelayTime::create(0.1f),
                                         vmq::CallFunc::create([this] { PlayerJump(); }),
                                         vmq::DelayTime::create(0.1f),
                                         vmq::CallFunc::create([this] { scheduleFrameStep(); })}));
    }
    playEffect(Music::kTnt);
    vmq::RefPtr<vmq::Sprite> blast = vmq::Sprite::create();
    blast->setPosition(p);
    addChild(blast);
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile("image/TNT/TNT_Animation0.plist");
    vmq::Sprite* b = blast.get();
    blast->runAction(
        vmq::Sequence::create({vmq::Animate::create(framesAnimation("{:03d}.png", 1, 15, 0.1f, 1)),
                               vmq::CallFunc::create([this, b] { removeobject(b); })}));
}

void GameFunc::deltnt(vmq::Sprite* tnt, vmq::Sprite* face, int) {
    tnt->stopAllActions();
    tnt->setPosition(-450, -450);
    face->setPosition(-450, -450);
}

void GameFunc::timechgimg(vmq::Sprite* dial, int n) {
    dial->setTexture(fmt::format("image/timer/timer_{}.png", n));
}

void GameFunc::timereset(vmq::Sprite* dial, vmq::Sprite* body, int i) {
    dial->setTexture("image/timer/timer_2.png");
    body->stopAllActions();
    addTurning(body, 1);
    if (i >= 0 && i < levelplay::kMaxTimers) timerStarted[i] = 0;
    if (currentTimer == i) {
        rideStep = 3.6f;
        onTimer = true;
    }
}

void GameFunc::movewithconvey(vmq::Sprite* conveyor) {
    reskinStanding();
    playEffect(Music::kStick);
    const vmq::Rect box = conveyor->getBoundingBox();
    const float lift = (player->getContentSize().height / 2 * playerScale) * 0.45f;
    const bool onTop = conveyor->getPosition().y <= player->getPosition().y;
    if (onTop) {
        player->setRotation(0);
        player->setPositionY(box.maxY() + lift);
    } else {
        player->setRotation(180);
        player->setPositionY(box.minY() - lift);
    }
    const float s = conveyor->getScaleX();
    if (s == 0) return;
    const bool rightward = s > 0;
    // Facing: with the belt on top, against it underneath.
    if (rightward == onTop) {
        player->setScale(playerScale);
    } else {
        player->setScaleX(-playerScale);
    }
    vmq::RefPtr<vmq::Sprite> belt(conveyor);
    schedule([this, belt, rightward](float) { conveyorWalk(belt, rightward); }, 0.01f,
             rightward ? "moveright" : "moveleft");
}

void GameFunc::conveyorWalk(vmq::Sprite* conveyor, bool rightward) {
    player->setPositionX(player->getPosition().x + (rightward ? 0.45f : -0.45f));
    camerafollow(player);
    const vmq::Rect box = conveyor->getBoundingBox();
    if (rightward && getnewminx() > box.maxX()) {
        unschedule("moveright");
        dropOffConveyor(90);
    } else if (!rightward && getnewmaxx() < box.minX()) {
        unschedule("moveleft");
        dropOffConveyor(270);
    }
}

void GameFunc::dropOffConveyor(float angle) {
    flying = true;
    player->setRotation(angle);
    flightTime = 0;
    launchAngle = angle;
    jumpOriginX = player->getPosition().x;
    jumpOriginY = player->getPosition().y;
    flightSpeed = levelplay::kConveyorDropSpeed;
    PlayerJump();
    afterDelayOnLayer(0.1f, [this] { scheduleFrameStep(); });
}

void GameFunc::removeobject(vmq::Node* node) {
    if (node) node->removeFromParent();
}
