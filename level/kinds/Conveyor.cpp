// The conveyor: a belt the character lands on, above or beneath, and walks along the way it
// runs until it steps off an end and drops into a flight; a tap launches it from the belt.

#include "core/Music.h"
#include "engine/action/Animate.h"
#include "engine/action/RepeatForever.h"
#include "level/Contact.h"
#include "level/Flight.h"
#include "level/GameFunc.h"
#include "level/ObjectKind.h"

using levelplay::kRingFactor;
using levelplay::ObjectKind;
using levelplay::typeNumber;

void GameFunc::buildConveyor(const levelplay::LevelObject& o) {
    // A belt running left gets a negative scale, and movewithconvey reads the direction back from
    // that sign.
    auto belt = placeFrame("image/convey/convey.plist", "hbcsd0001.png", {o.x, o.y},
                           o.left ? -o.scale : o.scale);
    belt->runAction(vmq::RepeatForever::create(
        vmq::Animate::create(framesAnimation("hbcsd00{:02d}.png", 1, 48, 0.04f, 1))));
    conveyors.push_back(belt);
}

void GameFunc::touchConveyors() {
    for (auto& c : conveyors) {
        if (!meetsBox(c->getBoundingBox(), kRingFactor)) continue;
        stopaction();
        flying = false;
        onConveyor = true;
        movewithconvey(c);
        changespeed(typeNumber(ObjectKind::Conveyor));
    }
}

void GameFunc::movewithconvey(vmq::Sprite* conveyor) {
    reskinStanding();
    playEffect(Music::kStick);
    const vmq::Rect box = conveyor->getBoundingBox();
    // Only 45 % of half the drawn height: a sprite 100 high at scale 1 is placed 22.5 from the
    // belt's edge, not 50.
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
    // A belt scaled to nothing has no direction, so the character is placed but no walk starts.
    if (s == 0) return;
    const bool rightward = s > 0;
    // Facing: with the belt on top, against it underneath.
    if (rightward == onTop) {
        player->setScale(playerScale);
    } else {
        player->setScaleX(-playerScale);
    }
    // The scheduled callback holds its own reference, so the belt stays alive for as long as the
    // walk is scheduled.
    vmq::RefPtr<vmq::Sprite> belt(conveyor);
    // The key names the direction, and conveyorWalk must unschedule that same key to end the walk.
    schedule([this, belt, rightward](float) { conveyorWalk(belt, rightward); }, 0.01f,
             rightward ? "moveright" : "moveleft");
}

void GameFunc::conveyorWalk(vmq::Sprite* conveyor, bool rightward) {
    // With a step every 0.01 s this is about 45 units a second.
    player->setPositionX(player->getPosition().x + (rightward ? 0.45f : -0.45f));
    camerafollow(player);
    const vmq::Rect box = conveyor->getBoundingBox();
    if (rightward && getnewminx() > box.maxX()) {
        // The walk stops before the drop, so that no further step shifts the character sideways
        // during its flight.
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
    // The flight starts afresh from where the character left the belt: time zero, with origin,
    // angle and speed set before PlayerJump.
    flightTime = 0;
    launchAngle = angle;
    jumpOriginX = player->getPosition().x;
    jumpOriginY = player->getPosition().y;
    flightSpeed = levelplay::kConveyorDropSpeed;
    PlayerJump();
    afterDelayOnLayer(0.1f, [this] { scheduleFrameStep(); });
}
