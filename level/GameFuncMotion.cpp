// The character's three motions: riding a ring, flying after a launch, falling straight down;
// and the small operations a landing uses.

#include <cmath>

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
#include "level/Angles.h"
#include "level/CharacterImages.h"
#include "level/Flight.h"
#include "level/GameFunc.h"
#include "level/Rebound.h"

// Starts the flight tick. It sets neither the angle, the start point nor the flight time: takeOff
// or watchAngle must have stored launchAngle, jumpOriginX, jumpOriginY and flightTime first,
// because playerjump computes the path from them.
void GameFunc::PlayerJump() {
    playEffect(Music::kJump);
    if (launchAngle >= 0 && launchAngle < 180) {
        player->setScale(playerScale);
    } else if (launchAngle >= 180 && launchAngle < 360) {
        // Only x is negated, which mirrors the picture for launches to the left; setScale in the
        // other branch sets both axes and so also undoes an earlier mirroring.
        player->setScaleX(-playerScale);
    }
    zkJumpAnimate();
    schedule([this](float dt) { playerjump(dt); }, 0.01f, "playerjump");
    currentTnt = -1;
    currentTimer = -1;
    player->setOpacity(255);
}

// Each tick computes the position afresh from the start point and the whole flight time, so no
// error builds up from step to step. When flightPosition gives nothing, the character stays where
// it is for that tick.
void GameFunc::playerjump(float) {
    camerafollow(player);
    flightTime = levelplay::advanceFlightTime(flightTime);
    // Read before the move, since the heading is taken from the old position to the new one.
    const vmq::Vec2 from = player->getPosition();
    if (auto to = levelplay::flightPosition({jumpOriginX, jumpOriginY}, launchAngle, flightSpeed,
                                            gravity, flightTime)) {
        player->setPosition(*to);
        const float facing = levelplay::facingAngle(from, *to);
        // Two equal positions have no heading: keep the one the character has.
        if (!std::isnan(facing)) player->setRotation(facing);
    }
    camerafollow(player);
}

// Turns the character head down and starts the fall tick. The fall reads jumpOriginY and
// flightTime, which must be set beforehand; x stays as it is.
void GameFunc::FreeFall() {
    player->setRotation(180);
    schedule([this](float dt) { freeFall(dt); }, 0.01f, "freeFall");
}

void GameFunc::freeFall(float) {
    camerafollow(player);
    flightTime = levelplay::advanceFlightTime(flightTime);
    player->setPositionY(levelplay::fallHeight(jumpOriginY, gravity, flightTime));
    camerafollow(player);
}

// Ends a flight or fall and the frame step. The ride and the angle watch have their own keys,
// "rotatewiteCircle" and "checkangle", and are not cancelled here. Delays started with
// afterDelayOnLayer also go on, as they run on the layer and not on the player.
void GameFunc::stopaction() {
    player->stopAllActions();
    unscheduleUpdate();
    unschedule("freeFall");
    unschedule("playerjump");
    onTimer = false;
    onConveyor = false;
}

void GameFunc::reskinStanding() {
    const int index =
        currentSaveStore().getInteger(savedkey::kJueseIndex, savedkey::kJueseIndexDefault);
    // An unknown index keeps the picture the character has.
    if (const levelplay::CharacterImages* images = levelplay::characterImages(index)) {
        player->setTexture(images->standing);
    }
}

// Turns the character to its bearing from the ring's centre. rideStepOnce continues from this
// rotation, so it decides where on the rim the ride begins.
void GameFunc::stickwithCircle(float cx, float cy) {
    reskinStanding();
    playEffect(Music::kStick);
    const float b = levelplay::bearing({cx, cy}, player->getPosition(), true);
    if (!std::isnan(b)) player->setRotation(b);
}

void GameFunc::rotatewiteCircle(float cx, float cy, float halfWidth, float period,
                                float ringScale) {
    // The rim lies outside the ring by 0.45 of the character's scaled half height. With halfWidth
    // 50, ringScale -1, a picture 100 high and playerScale 0.5 the radius is 50 + 50 * 0.5 * 0.45
    // = 61.25. fabs keeps a mirrored ring's radius positive.
    rideRadius = halfWidth * std::fabs(ringScale) +
                 (player->getContentSize().height / 2) * playerScale * 0.45f;
    // A ring without a period (a missing key) carries its rider without turning.
    rideStep = period > 0 ? levelplay::rideStepFor(period) : 0.0f;
    // rideStep is the turn for 0.01 s, so this interval has to stay in line with it. The centre is
    // captured by value and stays fixed for the whole ride.
    schedule([this, ringScale, cx, cy](float) { rideStepOnce(ringScale, cx, cy); }, 0.01f,
             "rotatewiteCircle");
}

// The sprite's rotation is itself the ride's state: each tick turns it on and places the character
// on the rim at that same angle. The signed ringScale is handed on, unlike in the radius.
void GameFunc::rideStepOnce(float ringScale, float cx, float cy) {
    const float r = levelplay::rideStepRotation(player->getRotation(), rideStep, ringScale);
    player->setRotation(r);
    player->setPosition(levelplay::rimPosition({cx, cy}, rideRadius, r));
}

// Circles that just touch count as colliding: centres (0, 0) and (3, 4) with radii 3 and 2 are 5
// apart, and 5 <= 5 holds.
bool GameFunc::collideCircle(vmq::Vec2 a, float ra, vmq::Vec2 b, float rb) {
    const double dx = static_cast<double>(a.x) - static_cast<double>(b.x);
    const double dy = static_cast<double>(a.y) - static_cast<double>(b.y);
    return std::sqrt(dx * dx + dy * dy) <= static_cast<double>(ra) + static_cast<double>(rb);
}

void GameFunc::flybyangle(float angle) {
    schedule([this, angle](float) { watchAngle(angle); }, 0.005f, "checkangle");
}

void GameFunc::watchAngle(float target) {
    if (trapKilled) {
        // Killed while waiting on a fixed or random ring: the body is not launched.
        unschedule("checkangle");
        return;
    }
    if (!levelplay::angleWatchFires(target, player->getRotation())) return;
    // Both ticks stop before the launch: the watch would fire again, and the ride would keep
    // pulling the character back to the rim during its flight.
    unschedule("checkangle");
    unschedule("rotatewiteCircle");
    // The launch uses the target angle, not the rotation reached, so a ride step that passes the
    // target a little does not bend the flight.
    launchAngle = floatmod(target);
    jumpOriginX = player->getPosition().x;
    jumpOriginY = player->getPosition().y;
    flightTime = 0;
    PlayerJump();
    // The flight tick starts at once, while the frame step waits 0.1 s, by which time the
    // character has left its starting point.
    afterDelayOnLayer(0.1f, [this] { scheduleFrameStep(); });
}

void GameFunc::changespeed(int type) {
    flightSpeed =
        levelplay::speedForType(type, flightSpeed, {speedFast, speedSlow, speedMedium, speedLow});
}

// The sign of s picks the side the character faces; 0 keeps the present one.
void GameFunc::playerdirjudge(float s) {
    if (s > 0) {
        player->setScale(playerScale);
    } else if (s < 0) {
        player->setScaleX(-playerScale);
    }
}

void GameFunc::scheduleFrameStep() {
    scheduleUpdate();
}

void GameFunc::afterDelayOnLayer(float delay, std::function<void()> fn) {
    runAction(vmq::Sequence::create(
        {vmq::DelayTime::create(delay), vmq::CallFunc::create(std::move(fn))}));
}

void GameFunc::playEffect(int n) {
    if (TitleFlags::EffectOn && music) music->setEffect(n);
}
