// The six throwing windows and what they throw: every 4.35 s a window opens and drops its thing
// (a flower pot, an icebox, a bottle, a ball, a toy) off the bottom of the map or lets a balloon
// rise off the top. A thrown thing kills at a touch.

#include "engine/action/Animate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/asset/SpriteFrameCache.h"
#include "level/GameFunc.h"
#include "level/ObjectKind.h"

using levelplay::ObjectKind;
using levelplay::typeNumber;

namespace {

struct ThrowKind {
    const char* sheet;
    const char* frames;
    const char* thing;
};

const ThrowKind* throwKind(int type) {
    // Indexed by type minus 15, so the rows must keep the order of the window kinds in ObjectKind:
    // type 17 takes row 2, the bottle.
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
    // Keeps the index within the six rows; callers get null for other types and must test for it.
    if (!levelplay::isThrowingWindow(type)) return nullptr;
    return &kinds[type - typeNumber(ObjectKind::FlowerWindow)];
}

}  // namespace

// Two endless actions run side by side: the opening, 9 frames of 0.15 s plus a 3 s pause, and the
// throw, 0.75 s plus 3.6 s. Both take 4.35 s, so each thing leaves at the same point of the
// opening; change one length and they drift apart.
void GameFunc::buildThrowingWindow(const levelplay::LevelObject& o) {
    vmq::RefPtr<vmq::Sprite> window = vmq::Sprite::create();
    window->setPosition(o.x, o.y);
    window->setScale(o.scale);
    addChild(window);
    window->runAction(vmq::RepeatForever::create(
        vmq::Sequence::create({throwwindow(o.type), vmq::DelayTime::create(3)})));
    const int type = o.type;
    const float scale = o.scale;
    // A plain pointer, since the window holds the action and the action this callback: a counted
    // reference here would keep the window alive for good.
    vmq::Sprite* w = window.get();
    window->runAction(vmq::RepeatForever::create(vmq::Sequence::create(
        {vmq::DelayTime::create(0.75f), vmq::CallFunc::create([this, w, type, scale] {
             throwthing(w->getPosition(), type, scale);
         }),
         vmq::DelayTime::create(3.6f)})));
}

vmq::RefPtr<vmq::Action> GameFunc::throwwindow(int type) {
    const ThrowKind* kind = throwKind(type);
    if (!kind) return vmq::DelayTime::create(0);
    // The frames have to be in the cache before framesAnimation looks them up by name.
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
    // The divisor of both travel times, so fallSpeed must stay above 200.
    const float speed = fallSpeed - 200;
    const float y = thing->getPosition().y;
    if (type == typeNumber(ObjectKind::BalloonWindow)) {
        thing->runAction(vmq::MoveTo::create((mapHeight + 50 - y) / speed, {p.x, mapHeight + 50}));
    } else {
        thing->runAction(vmq::MoveTo::create(y / speed, {p.x, -50}));
    }
}

void GameFunc::tickThrownThings(const Reach& reach) {
    for (auto& thing : thrownThings) {
        if (trapKills(reach, thing)) trapKill(nullptr, -1, 0);
        const float y = thing->getPosition().y;
        // Both targets lie 50 past the map's edge, so a thing that finishes its move has crossed
        // one of these limits. Removal is only noted here, since erasing from thrownThings would
        // upset the loop.
        if (y <= 0 || y >= mapHeight) thrownToRemove.push_back(thing);
    }
}
