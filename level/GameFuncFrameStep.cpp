// The frame step: while the character is in the air, test it against every kind of object in
// a fixed order and start whatever the first contact of each kind calls for. Each kind's own
// contact lives with the rest of that kind, under level/kinds/.

#include <cmath>

#include "level/Contact.h"
#include "level/GameFunc.h"
#include "level/ObjectKind.h"

// Uses playerScale, not the sprite's current scale, so a running scale action leaves the contact
// radius unchanged.
float GameFunc::playerRadius(float factor) const {
    return player->getContentSize().height / 2 * playerScale * factor;
}

bool GameFunc::meetsCircle(vmq::Sprite* o, float factor) const {
    // Rings that turn left have a negative scale; without fabs their radius would be negative.
    return collideCircle(player->getPosition(), playerRadius(factor), o->getPosition(),
                         o->getContentSize().width / 2 * std::fabs(o->getScaleX()));
}

bool GameFunc::meetsBox(const vmq::Rect& box, float factor) const {
    return levelplay::circleMeetsBox(player->getPosition(), playerRadius(factor), box);
}

// First half of a landing. The caller then starts the ride and sets the speed, and closes with
// finishLanding().
void GameFunc::land(vmq::Sprite* o) {
    stopaction();
    stickwithCircle(o->getPosition().x, o->getPosition().y);
}

void GameFunc::finishLanding(vmq::Sprite* o) {
    playerdirjudge(o->getScaleX());
    // The view glides to the object's centre, not to the character, which is circling it.
    cameramovefixed(o);
}

// The radius passed is the unscaled half width; the scale goes along separately, with the sign
// that gives the direction.
void GameFunc::ride(vmq::Sprite* o, float period) {
    rotatewiteCircle(o->getPosition().x, o->getPosition().y, o->getContentSize().width / 2, period,
                     o->getScaleX());
}

void GameFunc::holdOnRing(vmq::Sprite* o, float period, levelplay::ObjectKind kind) {
    land(o);
    flying = false;
    ride(o, period);
    changespeed(levelplay::typeNumber(kind));
}

void GameFunc::update(float) {
    checkParallelLists();
    // The order is part of the game: the goal and the map's edges first, then the deadly
    // windows, the objects by kind, the trap zones, and last the deadly windows again, which
    // hold a character that entered one whatever the others began.
    static constexpr void (GameFunc::*kContacts[])() = {
        &GameFunc::testGoal,           &GameFunc::touchDeathWindows, &GameFunc::touchNormalRings,
        &GameFunc::touchFixedRings,    &GameFunc::touchRandomRings,  &GameFunc::touchJumpRings,
        &GameFunc::touchTimers,        &GameFunc::touchReboundPads,  &GameFunc::touchGears,
        &GameFunc::touchHalfGears,     &GameFunc::touchTnts,         &GameFunc::touchStealthRings,
        &GameFunc::touchConveyors,     &GameFunc::touchBlackHoles,   &GameFunc::touchTrapZones,
        &GameFunc::stopAtDeathWindows,
    };
    for (const auto contact : kContacts) (this->*contact)();
}
