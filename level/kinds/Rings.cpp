// The rings the character rides: the normal ring, the stealth ring and the jump ring hold it
// until a tap launches it; the fixed and random rings launch it by themselves once it faces
// the ring's direction (a random one for the random ring).

#include "core/Rand48.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/Sequence.h"
#include "level/Contact.h"
#include "level/Flight.h"
#include "level/GameFunc.h"
#include "level/ObjectKind.h"

using levelplay::kRingFactor;
using levelplay::ObjectKind;
using levelplay::typeNumber;

void GameFunc::buildNormalRing(const levelplay::LevelObject& o) {
    // The left flag both mirrors the ring through a negative scale and is passed on to addTurning.
    auto ring = place("image/normal.png", {o.x, o.y}, o.left ? -o.scale : o.scale);
    addTurning(ring, o.rotatetime, o.left);
    normalRings.push_back(ring);
    // Ring and period share an index, which touchNormalRings relies on, so the two lists must grow
    // together.
    normalRingPeriods.push_back(o.rotatetime);
}

void GameFunc::touchNormalRings() {
    for (size_t i = 0; i < normalRings.size(); ++i) {
        vmq::Sprite* o = normalRings[i];
        if (!meetsCircle(o, kRingFactor)) continue;
        holdOnRing(o, normalRingPeriods[i], ObjectKind::NormalRing);
        if (stage == 1 && !tipShown) createTipLayer();
        finishLanding(o);
    }
}

void GameFunc::buildFixedRing(const levelplay::LevelObject& o) {
    const vmq::Vec2 at{o.x, o.y};
    auto ring = place("image/common1.png", at, o.scale);
    addTurning(ring, 1);
    // The arrow is a sprite of its own, so it keeps pointing along the launch direction while the
    // ring turns.
    place("image/direction.png", at, o.scale)->setRotation(static_cast<float>(o.angle));
    fixedRings.push_back(ring);
    // Stored at the ring's index; touchFixedRings launches at this same angle, so arrow and flight
    // agree.
    fixedRingAngles.push_back(static_cast<float>(o.angle));
}

void GameFunc::touchFixedRings() {
    for (size_t i = 0; i < fixedRings.size(); ++i) {
        vmq::Sprite* o = fixedRings[i];
        if (!meetsCircle(o, kRingFactor)) continue;
        land(o);
        ride(o, 1);
        const float angle = fixedRingAngles[i];
        // The angle is captured by value, because the callback runs 0.2 s later, when the loop's
        // variables are gone.
        afterDelayOnLayer(0.2f, [this, angle] { flybyangle(angle); });
        // The speed follows the launch direction, not just the kind of ring.
        changespeed(levelplay::speedTypeForDirection(angle, typeNumber(ObjectKind::FixedRing)));
        finishLanding(o);
    }
}

void GameFunc::buildRandomRing(const levelplay::LevelObject& o) {
    const vmq::Vec2 at{o.x, o.y};
    auto ring = place("image/common1.png", at, o.scale);
    addTurning(ring, 1);
    (void)place("image/random.png", at, o.scale);
    randomRings.push_back(ring);
}

void GameFunc::touchRandomRings() {
    for (auto& ring : randomRings) {
        vmq::Sprite* o = ring;
        if (!meetsCircle(o, kRingFactor)) continue;
        land(o);
        ride(o, 1);
        // Drawn anew at each contact: a draw of 0.25 gives 90 degrees. The one value serves both
        // the launch and the choice of speed, so the two match.
        const float d = 360.0f * static_cast<float>(gameRandom().nextDouble());
        afterDelayOnLayer(0.2f, [this, d] { flybyangle(d); });
        // Random rings pass the fixed ring's type number and so share its speeds.
        changespeed(levelplay::speedTypeForDirection(d, typeNumber(ObjectKind::FixedRing)));
        finishLanding(o);
    }
}

void GameFunc::buildJumpRing(const levelplay::LevelObject& o) {
    const vmq::Vec2 at{o.x, o.y};
    auto ring = place("image/common1.png", at, o.scale);
    addTurning(ring, o.rotatetime);
    auto mark = place("image/jump.png", at, o.scale);
    auto pulse = vmq::ScaleBy::create(0.2f, 1.2f);
    // The reverse brings the mark back to its first size, so repeating the 0.4 s pulse does not
    // make it grow.
    mark->runAction(vmq::RepeatForever::create(vmq::Sequence::create({pulse, pulse->reverse()})));
    jumpRings.push_back(ring);
    jumpRingPeriods.push_back(o.rotatetime);
}

void GameFunc::touchJumpRings() {
    for (size_t i = 0; i < jumpRings.size(); ++i) {
        vmq::Sprite* o = jumpRings[i];
        if (!meetsCircle(o, kRingFactor)) continue;
        holdOnRing(o, jumpRingPeriods[i], ObjectKind::JumpRing);
        finishLanding(o);
    }
}

void GameFunc::buildStealthRing(const levelplay::LevelObject& o) {
    const vmq::Vec2 at{o.x, o.y};
    auto ring = place("image/common2.png", at, o.scale);
    addTurning(ring, 4.5f);
    (void)place("image/stealth.png", at, o.scale);
    stealthRings.push_back(ring);
}

void GameFunc::touchStealthRings() {
    for (auto& ring : stealthRings) {
        vmq::Sprite* o = ring;
        if (!meetsCircle(o, kRingFactor)) continue;
        // The period matches the 4.5 given to addTurning in buildStealthRing; change both
        // together, or rider and ring turn at different rates.
        holdOnRing(o, 4.5f, ObjectKind::StealthRing);
        // The rider fades while it stands on a stealth ring.
        player->setOpacity(30);
        finishLanding(o);
    }
}
