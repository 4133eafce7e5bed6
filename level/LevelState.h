#pragma once
// LevelState: everything one level is made of and where its play stands: the objects of each
// kind in file order, with the lists that run parallel to them, the zones, and the character's
// ride, flight and fall. GameFunc owns one and is the only one to change it; everyone else reads
// it through GameFunc::state().

#include <array>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "level/LevelLimits.h"

struct LevelState {
    // In the order the level rules name them. Lists hold sprites in file order; the
    // period, angle, dial and overlay lists run parallel to their body list.
    vmq::Weak<vmq::Node> hudPauseButton;
    vmq::RefPtr<vmq::Sprite> player;
    vmq::RefPtr<vmq::Sprite> targetWindow;
    std::vector<vmq::RefPtr<vmq::Sprite>> normalRings;
    std::vector<vmq::RefPtr<vmq::Sprite>> fixedRings;
    std::vector<vmq::RefPtr<vmq::Sprite>> randomRings;
    std::vector<vmq::RefPtr<vmq::Sprite>> jumpRings;
    std::vector<vmq::RefPtr<vmq::Sprite>> timerRings;
    std::vector<vmq::RefPtr<vmq::Sprite>> reboundPads;
    std::vector<vmq::RefPtr<vmq::Sprite>> gears;
    std::vector<vmq::RefPtr<vmq::Sprite>> halfGears;
    std::vector<vmq::RefPtr<vmq::Sprite>> tnts;
    std::vector<vmq::RefPtr<vmq::Sprite>> stealthRings;
    std::vector<vmq::RefPtr<vmq::Sprite>> conveyors;
    std::vector<vmq::RefPtr<vmq::Sprite>> roses;
    std::vector<vmq::RefPtr<vmq::Sprite>> blackHoles;
    std::vector<vmq::RefPtr<vmq::Sprite>> airTraps;
    std::vector<vmq::RefPtr<vmq::Sprite>> spikedTraps;
    std::vector<vmq::RefPtr<vmq::Sprite>> thrownThings;
    std::vector<vmq::RefPtr<vmq::Sprite>> bats;
    std::vector<vmq::RefPtr<vmq::Sprite>> gayWindows;
    std::vector<vmq::RefPtr<vmq::Sprite>> dogWindows;
    std::vector<float> normalRingPeriods;
    std::vector<float> jumpRingPeriods;
    std::vector<float> halfGearPeriods;
    std::vector<float> tntPeriods;
    std::vector<float> fixedRingAngles;
    std::vector<vmq::RefPtr<vmq::Sprite>> timerDials;
    std::vector<vmq::RefPtr<vmq::Sprite>> tntFaces;
    vmq::Rect airTrapZones[levelplay::kMaxZonesPerKind];
    int airTrapZoneCount = 0;
    vmq::Rect spikedTrapZones[levelplay::kMaxZonesPerKind];
    int spikedTrapZoneCount = 0;
    vmq::Rect batZones[levelplay::kMaxZonesPerKind];
    int batZoneCount = 0;
    std::vector<vmq::RefPtr<vmq::Sprite>> thrownToRemove;
    std::vector<vmq::RefPtr<vmq::Sprite>> rosesToRemove;
    std::vector<vmq::RefPtr<vmq::Sprite>> airTrapsToRemove;
    std::vector<vmq::RefPtr<vmq::Sprite>> spikedTrapsToRemove;
    std::vector<vmq::RefPtr<vmq::Sprite>> batsToRemove;
    float flightSpeed = 0;  ///< launch speed of the current flight, points per second
    float speedFast = 1000;
    float speedSlow = 250;
    float speedMedium = 720;
    float speedLow = 450;
    float rideStep = 0;     ///< degrees the rider turns per 0.01 s
    float jumpOriginX = 0;  ///< where the current flight or fall started
    float jumpOriginY = 0;
    float fallSpeed = 600;  ///< falling traps, bats and thrown objects, points per second
    float gravity = 980;    ///< points per second squared
    float mapWidth = 0;     ///< size of the level background, points
    float mapHeight = 0;
    bool flying = true;  ///< a tap cannot launch the character
    bool onConveyor = false;
    int tntLit[levelplay::kMaxTnts] = {};
    int currentTnt = -1;
    bool onTimer = false;
    int currentTimer = -1;
    int timerStarted[levelplay::kMaxTimers] = {};
    vmq::Vec2 exitPoints[levelplay::kMaxExitPoints];
    float playerScale = 0;
    float launchAngle = 0;
    float flightTime = 0;
    float rideRadius = 0;
    vmq::Weak<vmq::Node> pauseLayer;
    int stage = 0;
    bool tipShowing = false;
    bool tipShown = false;
    vmq::Weak<vmq::Node> hudHeartButton;
    vmq::Weak<vmq::Node> hudRoseButton;
    bool trapKilled = false;
    std::array<int, 50> stars{};

    /// Asserts (in builds with assertions) what the level's own code relies on without
    /// checking: each parallel list as long as its body list, the counted kinds within their
    /// tables, the ridden timer or TNT an index of its list. A level file cannot break these
    /// (the loader drops what does not fit); a failure is a fault in the level's code.
    void checkParallelLists() const;
};
