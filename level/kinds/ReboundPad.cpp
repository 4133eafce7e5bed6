// The rebound pad: it squashes under the character and throws it straight back into a flight,
// at the angle of a bounce off the pad.

#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/Sequence.h"
#include "level/Contact.h"
#include "level/Flight.h"
#include "level/GameFunc.h"
#include "level/ObjectKind.h"
#include "level/Rebound.h"

using levelplay::kRingFactor;
using levelplay::ObjectKind;
using levelplay::typeNumber;

void GameFunc::buildReboundPad(const levelplay::LevelObject& o) {
    const vmq::Vec2 at{o.x, o.y};
    auto pad = place("image/rebound_1.png", at, o.scale);
    addTurning(pad, 4.5f);
    auto top = place("image/rebound_2.png", at, o.scale);
    // Both pictures get the same movement so that they stay together; only the first one turns and
    // is tested for contact.
    addBackAndForth(pad, o.mx, o.my, o.mt);
    addBackAndForth(top, o.mx, o.my, o.mt);
    reboundPads.push_back(pad);
}

void GameFunc::touchReboundPads() {
    for (auto& p : reboundPads) {
        vmq::Sprite* pad = p;
        if (!meetsCircle(pad, kRingFactor)) continue;
        stopaction();
        changespeed(typeNumber(ObjectKind::ReboundPad));
        // Sets launchAngle, taking the character's rotation as its heading, so it has to run
        // before the speed is chosen from launchAngle below.
        reboundAngleCalculate(pad->getPosition(), player->getPosition(), player->getRotation());
        jumpOriginX = player->getPosition().x;
        jumpOriginY = player->getPosition().y;
        flightTime = 0;
        changespeed(
            levelplay::speedTypeForDirection(launchAngle, typeNumber(ObjectKind::ReboundPad)));
        PlayerJump();
        afterDelayOnLayer(0.1f, [this] { scheduleFrameStep(); });
        auto squash = vmq::ScaleBy::create(0.3f, 0.7f);
        // The pad shrinks to 0.7 of its size in 0.3 s and returns to it in another 0.3 s.
        pad->runAction(vmq::Sequence::create({squash, squash->reverse()}));
        playerdirjudge(pad->getScaleX());
        cameramovefixed(pad);
    }
}

// A character above the pad at bearing 0 and flying at 170 leaves at 2 * 0 + 180 - 170 = 10. With
// coinciding centres or a heading outside [0, 360) launchAngle keeps its value.
void GameFunc::reboundAngleCalculate(vmq::Vec2 pad, vmq::Vec2 who, float x) {
    launchAngle = levelplay::reboundAngle(pad, who, x, launchAngle);
}
