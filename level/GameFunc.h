#pragma once
// GameFunc: the level-play layer. It owns every object of one level, the character and all the
// level's rules: building the level from its file, the character's ride, flight and fall, the
// per-frame contact tests, the hazards, the level's end (arrival, deaths, stars) and the
// scrolling view. One GameFunc lives in each level scene under tag 1000, with the HUD above it.
//
//   vmq::RefPtr<vmq::Scene> scene = GameFunc::createSceneForStage(7);
//   auto* level = static_cast<GameFunc*>(scene->getChildByTag(GameFunc::kTag));
//   vmq::Director::instance().pushScene(scene);
//   ...
//   level->outcome();   // playing / won / died with its cause
//   level->state();     // what the level is made of and where the character is, to read
//
// Its data is its own: it changes only through the frame step, the taps and the calls below,
// as a player's level does.
//
// The class spans several sources. One per responsibility: GameFuncBuild.cpp (scene, level
// file, the object builder), GameFuncTouch.cpp (taps), GameFuncMotion.cpp (ride, flight,
// fall), GameFuncFrameStep.cpp (the order of the contact tests), GameFuncHazards.cpp (the
// order of the hazard check), GameFuncLevelEnd.cpp (arrival, deaths, stars), GameFuncPanels.cpp
// and GameFuncCamera.cpp (the view). And one per kind or family of objects under level/kinds/,
// each holding how the kind is built, what meeting it does and what it does by itself: Rings,
// Timer, ReboundPad, Gears, Tnt, Conveyor, BlackHole (with the exit points), Traps (the air and
// spiked traps, the bats and their zones), ThrowingWindows (with what they throw), Roses and
// Windows (start, goal, man, dog). Angles are degrees clockwise from straight up; positions are
// points in the layer's own coordinates (y up); times are seconds of game time.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/OwnLevel.h"
#include "core/RoseCount.h"
#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "level/LevelLimits.h"
#include "level/LevelObject.h"
#include "level/LevelOutcome.h"
#include "level/LevelState.h"
#include "level/ObjectKind.h"

class Music;

class GameFunc : public vmq::Layer, public RoseCount, private LevelState {
  public:
    /// Tag of the level-play layer in its scene.
    static constexpr int kTag = 1000;
    /// Tag of the tip overlay of level 1 in the level scene.
    static constexpr int kTipTag = 2222222;

    /// Seed for the random generator of every level layer built from now on; nothing (the
    /// default) seeds it with the current time in seconds. Set it for runs that must repeat.
    static void setRandomSeed(std::optional<long> seed);
    /// The seed set by setRandomSeed (nothing: the time).
    [[nodiscard]] static std::optional<long> randomSeed();

    /// Builds a level scene: this layer under tag 1000 and the HUD above it, not yet set up
    /// for a level (createSceneForStage does that).
    [[nodiscard]] static vmq::RefPtr<vmq::Scene> createScene();
    /// Builds a level scene for `stage` and sets it up, ready to push: builds the scene, finds
    /// the layer by tag, stores the level number and runs initWithStage. The one builder of a
    /// playable level scene (the navigator and the tools use it). Null, and logged, when the
    /// scene cannot be built.
    [[nodiscard]] static vmq::RefPtr<vmq::Scene> createSceneForStage(int stage);
    /// Builds a level scene that plays `level` (a player's own level), ready to push: its
    /// `stage` is levelplay::kOwnLevelStage. Null, and logged, when it cannot be built.
    [[nodiscard]] static vmq::RefPtr<vmq::Scene> createSceneForOwnLevel(
        std::shared_ptr<const levelplay::OwnLevel> level);
    /// The same without the HUD, for plays nobody watches (the proof's tries): the level plays
    /// tap for tap as it does under the HUD, in about half the processor time, and says nothing
    /// in the log.
    [[nodiscard]] static vmq::RefPtr<vmq::Scene> createUnwatchedSceneForOwnLevel(
        std::shared_ptr<const levelplay::OwnLevel> level);
    /// Constructs the layer and runs its initialisation; null when that fails.
    [[nodiscard]] static vmq::RefPtr<GameFunc> create();

    GameFunc();
    ~GameFunc() override;

    /// The frame step: the contact tests, while the character is in the air.
    void update(float dt) override;
    /// Starts the level music when music is on. Returns true.
    bool init() override;

    /// Sets the level up for `stage` (1 to 48): background, objects, start animation, the
    /// frame step, the trap check, the touch listener and the character re-skin check.
    void initWithStage(int stage);

    /// What has become of this attempt so far.
    [[nodiscard]] const LevelOutcome& outcome() const { return outcome_; }
    /// The own level this layer plays; null for one of the 48.
    [[nodiscard]] const levelplay::OwnLevel* ownLevel() const { return own_.get(); }
    /// The chapter whose background and target person the level has.
    [[nodiscard]] int chapter() const;
    /// Seconds of game time since initWithStage.
    [[nodiscard]] double elapsed() const { return elapsed_; }

    // --- level building ---
    /// Adds the chapter's background ("bg/playingBG_<chapter − 1>.png") as the first child and
    /// takes its size as the map size.
    void initbackground(int stage);
    /// Empties every object list.
    void arrayinit();
    /// Loads "tmx/stage<stage>.tmx", adds the map and builds its objects in file order, then
    /// places the view on the character. A missing or broken file is logged; the level then
    /// has no objects and a hidden character at the map's centre.
    void initobject(int stage);
    /// Reduces an angle by whole turns, keeping its sign (−30 stays −30, 725.5 becomes 5.5).
    [[nodiscard]] static float floatmod(float a);

    // --- player motion ---
    /// Registers the layer's swallowing single-touch listener (taps launch, start timers and
    /// press the HUD's buttons).
    void touchinit();
    /// The start of every launch: in the air from `from` along `angle` (degrees clockwise from
    /// straight up), the flight's clock at 0. PlayerJump then sets off.
    void takeOff(vmq::Vec2 from, float angle);
    /// Starts a flight along `launchAngle` at `flightSpeed` from (jumpOriginX, jumpOriginY):
    /// jump effect, facing, jump image, the 0.01 s flight step.
    void PlayerJump();
    /// One 0.01 s flight step (the time parameter grows 0.0075).
    void playerjump(float dt);
    /// Starts a straight fall from jumpOriginY (rotation 180).
    void FreeFall();
    /// One 0.01 s fall step.
    void freeFall(float dt);
    /// Stops the character's actions, the frame step, the flight and the fall; clears onTimer
    /// and onConveyor. The ride and conveyor walks are left to their callers.
    void stopaction();
    /// The character lands on the object centred at (cx, cy): standing image, stick effect,
    /// rotation facing outward from the centre.
    void stickwithCircle(float cx, float cy);
    /// Starts riding the ring at (cx, cy): one turn per `period` seconds, mirrored (counter-
    /// clockwise) for a negative `ringScale`, pinned at 0 for a scale of 0.
    void rotatewiteCircle(float cx, float cy, float halfWidth, float period, float ringScale);
    /// True when the circles (a, ra) and (b, rb) touch or overlap.
    [[nodiscard]] static bool collideCircle(vmq::Vec2 a, float ra, vmq::Vec2 b, float rb);
    /// Launches by itself once the rider faces `angle` (within 7.5°), checked every 0.005 s.
    void flybyangle(float angle);
    /// Sets flightSpeed from the kind of object left (types 0, 4, 7, 9, 11 slow; 1, 2, 5 fast;
    /// 3 medium; 8 low; others keep it).
    void changespeed(int type);
    /// Faces the character right for s > 0, left for s < 0.
    void playerdirjudge(float s);
    /// Moves the character to black-hole exit point k (ignored when there is none).
    void chgposi(int k);
    /// Sets launchAngle for a bounce off the pad at `pad` of the character at `who` flying
    /// in direction `x`; always within [0, 360).
    void reboundAngleCalculate(vmq::Vec2 pad, vmq::Vec2 who, float x);
    /// True when the character at `who` meets the half gear at `gear`, turned by `x`, on its
    /// safe half.
    [[nodiscard]] bool halfgearjudge(vmq::Vec2 gear, vmq::Vec2 who, float x);

    // --- hazards, pick-ups and objects that move by themselves ---
    /// The 0.01 s check of roses, falling traps, bats and thrown objects against the character.
    void checktrap(float dt);
    /// The window animation of a throwing window of `type` (15 to 20): 9 frames, 1.35 s.
    [[nodiscard]] vmq::RefPtr<vmq::Action> throwwindow(int type);
    /// Throws the type's object from 10 below `p`: a balloon rises off the top of the map,
    /// the rest fall off the bottom, at 400 points per second.
    void throwthing(vmq::Vec2 p, int type, float scale);
    /// The trap falls to y −10 at fallSpeed.
    void trapdown(vmq::Sprite* trap);
    /// The bat flies left to x −10 at half fallSpeed.
    void batfly(vmq::Sprite* bat);
    /// Removes zone k of the kind `type` (13, 14 or 21); a zone that does not exist is kept.
    void deltrap(vmq::Rect zones[], int k, int type);
    /// The lit TNT blinks between its second and third pictures every 0.3 s.
    void tntblink(vmq::Sprite* tnt);
    void chetntimg1(vmq::Sprite* tnt);
    void chetntimg2(vmq::Sprite* tnt);
    /// TNT i explodes at `p`; a rider still on it is blasted off at 450 the way it faces.
    void tntboom(int i, vmq::Vec2 p);
    /// Moves an exploded TNT and its face out of reach (−450, −450).
    void deltnt(vmq::Sprite* tnt, vmq::Sprite* face, int i);
    /// Shows dial picture "image/timer/timer_<n>.png".
    void timechgimg(vmq::Sprite* dial, int n);
    /// Ends a started timer's count: one turn per second again, ready to start again.
    void timereset(vmq::Sprite* dial, vmq::Sprite* body, int i);
    /// The character lands on a conveyor and walks along it at 45 points per second.
    void movewithconvey(vmq::Sprite* conveyor);
    /// Removes `node` from the layer.
    void removeobject(vmq::Node* node);

    // --- level end ---
    /// The character reached the goal window: the target's reaction, then the win (normal
    /// mode) or the next random level (extreme mode).
    void successtotarget();
    /// Death at a window with a man (1.4 s), then the game-over panel.
    void deadgay(vmq::Sprite* window);
    /// Death at a window with a dog (2.1 s), then the game-over panel.
    void deaddog(vmq::Sprite* window);
    /// Death by leaving the map: 1 below, 2 left, 3 right.
    void deadfall(int side);
    /// Death by a gear, trap, bat or thrown object: taps end, the screen shakes, blood (0.3 s).
    void DeathforPX();
    /// The ghost rises from the edge the character left by (1.5 s).
    void DeathforOverside(int side);
    /// The four panels over a level (start, pause, win, game over).
    void createKSMB();
    void createPauseLayer();
    void createWinLayer();
    void createOverLayer();
    /// Level 1's tip overlay at the first landing on a normal ring (once per level layer).
    void createTipLayer();
    /// The character comes out of the start window (1.5 s, after 1.2 s in normal mode), then
    /// falls.
    void zkAnimate();
    /// Shows the chosen character's jump picture.
    void zkJumpAnimate();
    /// Reads the saved star record into `stars` (a record of another length is repaired).
    void loadstar();
    /// Writes `stars` as the 50-character record.
    void savestar();
    /// Saves this attempt's win (stars, the levels it opens, the heart back) as one save, once:
    /// at the arrival, or when the win panel opens without one (overlays/WinRecord.h).
    void saveWin();

    // --- camera ---
    /// Scrolls the layer at once so `who` is as near the screen's middle as the map allows.
    void camerafollow(vmq::Node* who);
    /// The same, gliding there in 0.15 s.
    void cameramovefixed(vmq::Node* who);
    /// Left edge of the character's collision disc (its box inset by 0.35 of its width).
    [[nodiscard]] float getnewminx() const;
    /// Right edge of the character's collision disc.
    [[nodiscard]] float getnewmaxx() const;

    /// Everything the level is made of and where it stands, to read (tests, tools, the
    /// HUD's neighbours). The level changes it only through its own steps and taps.
    [[nodiscard]] const LevelState& state() const { return *this; }

  private:
    std::unique_ptr<Music> music;

    /// A level scene, with the HUD above the layer when `withHud`.
    [[nodiscard]] static vmq::RefPtr<vmq::Scene> createScene(bool withHud);
    [[nodiscard]] static vmq::RefPtr<vmq::Scene> createOwnLevelScene(
        std::shared_ptr<const levelplay::OwnLevel> level, bool watched);
    vmq::RefPtr<vmq::EventListenerTouchOneByOne> touchListener;

    /// The death's shake of the view, kept from showing past the background's edges.
    void shakeView();

    // Building.
    void buildObject(const levelplay::LevelObject& o);
    void addTurning(vmq::Sprite* s, float period, bool counterClockwise = false);
    void addBackAndForth(vmq::Sprite* s, float mx, float my, float mt);
    [[nodiscard]] vmq::RefPtr<vmq::Sprite> place(const std::string& image, vmq::Vec2 at,
                                                 float scale);
    [[nodiscard]] vmq::RefPtr<vmq::Sprite> placeFrame(const std::string& sheet,
                                                      const std::string& frame, vmq::Vec2 at,
                                                      float scale);
    void runFrames(vmq::Sprite* s, const std::string& pattern, int first, int last, float delay,
                   int loops);
    [[nodiscard]] vmq::RefPtr<vmq::Animation> framesAnimation(const std::string& pattern, int first,
                                                              int last, float delay,
                                                              unsigned loops);
    void playArmature(const std::string& file, const std::string& name, vmq::Vec2 at, float scale);
    void scheduleFrameStep();
    void afterDelayOnLayer(float delay, std::function<void()> fn);

    // Touch.
    bool onTouchBegan(const vmq::Touch& touch);
    void launchTap();
    void timerTap();
    void pressAnimation(vmq::Node* button, std::function<void()> then);

    // Frame step pieces.
    [[nodiscard]] float playerRadius(float factor) const;
    [[nodiscard]] bool meetsCircle(vmq::Sprite* o, float factor) const;
    [[nodiscard]] bool meetsBox(const vmq::Rect& box, float factor) const;
    void land(vmq::Sprite* o);
    void finishLanding(vmq::Sprite* o);
    void ride(vmq::Sprite* o, float period);
    // The landing on a ring that holds its rider until a tap: it sticks, rides one turn per
    // `period` and leaves at the speed of `kind`. The caller then adds the kind's own part and
    // finishLanding.
    void holdOnRing(vmq::Sprite* o, float period, levelplay::ObjectKind kind);
    void rideStepOnce(float ringScale, float cx, float cy);
    void watchAngle(float target);
    void reskinStanding();

    // The hazard check's pieces: the character's disc, taken once per check, and whether a
    // hazard it meets kills (only while the attempt is still being played).
    struct Reach {
        vmq::Vec2 at;
        float radius = 0;
        [[nodiscard]] bool meets(const vmq::Sprite* s) const;
    };
    [[nodiscard]] bool trapKills(const Reach& reach, const vmq::Sprite* s) const;
    void trapKill(vmq::Rect* zones, int k, int type);

    // Each kind of object: its build from the level file (called in file order), its contact
    // in the frame step (touch…, called in the frame step's order) and what it does by itself.
    // Rings (level/kinds/Rings.cpp).
    void buildNormalRing(const levelplay::LevelObject& o);
    void touchNormalRings();
    void buildFixedRing(const levelplay::LevelObject& o);
    void touchFixedRings();
    void buildRandomRing(const levelplay::LevelObject& o);
    void touchRandomRings();
    void buildJumpRing(const levelplay::LevelObject& o);
    void touchJumpRings();
    void buildStealthRing(const levelplay::LevelObject& o);
    void touchStealthRings();
    // Timer (level/kinds/Timer.cpp); its tap, timechgimg and timereset above.
    void buildTimer(const levelplay::LevelObject& o);
    void touchTimers();
    // Rebound pad (level/kinds/ReboundPad.cpp).
    void buildReboundPad(const levelplay::LevelObject& o);
    void touchReboundPads();
    // Gear and half gear (level/kinds/Gears.cpp).
    void buildGear(const levelplay::LevelObject& o);
    void touchGears();
    void buildHalfGear(const levelplay::LevelObject& o);
    void touchHalfGears();
    // TNT (level/kinds/Tnt.cpp); its blink, blast and removal above.
    void buildTnt(const levelplay::LevelObject& o);
    void touchTnts();
    void lightFuse(int i);
    // Conveyor (level/kinds/Conveyor.cpp).
    void buildConveyor(const levelplay::LevelObject& o);
    void touchConveyors();
    void conveyorWalk(vmq::Sprite* conveyor, bool rightward);
    void dropOffConveyor(float angle);
    // Black hole and exit point (level/kinds/BlackHole.cpp).
    void buildBlackHole(const levelplay::LevelObject& o);
    void buildExitPoint(const levelplay::LevelObject& o);
    void touchBlackHoles();
    void blackHoleContact(vmq::Sprite* hole, int k);
    // Air and spiked traps, bats and their zones (level/kinds/Traps.cpp).
    void buildTrap(const levelplay::LevelObject& o);
    void buildTrapZone(const levelplay::LevelObject& o);
    using ZonePartners = std::array<vmq::RefPtr<vmq::Sprite>, levelplay::kMaxZonesPerKind>;
    // The trap or bat each zone drops or sends off, paired by file order when the level is
    // built, so a zone keeps its partner after earlier traps have fallen off the map and left
    // their list. Empty where a zone has no partner.
    void pairZones();
    void touchTrapZones();
    void testZones(vmq::Rect zones[], int count, const ZonePartners& partners, bool bat);
    // Trap or bat list `traps`, each killing at a touch (and leaving the zone of its place)
    // until it has left the bottom of the map, when it goes into `gone`.
    void tickTraps(const Reach& reach, const std::vector<vmq::RefPtr<vmq::Sprite>>& traps,
                   vmq::Rect zones[], levelplay::ObjectKind kind,
                   std::vector<vmq::RefPtr<vmq::Sprite>>& gone);
    // Throwing windows and what they throw (level/kinds/ThrowingWindows.cpp).
    void buildThrowingWindow(const levelplay::LevelObject& o);
    void tickThrownThings(const Reach& reach);
    // Roses (level/kinds/Roses.cpp).
    void buildRose(const levelplay::LevelObject& o);
    void pickRoses(const Reach& reach);
    // Start, goal, man and dog windows (level/kinds/Windows.cpp).
    void buildStartWindow(const levelplay::LevelObject& o);
    void buildGoalWindow(const levelplay::LevelObject& o);
    void buildManWindow(const levelplay::LevelObject& o);
    void buildDogWindow(const levelplay::LevelObject& o);
    void testGoal();
    void touchDeathWindows();
    void stopAtDeathWindows();

    // End.
    void decide(LevelResult r, DeathCause c);
    void afterArrival();
    void playEffect(int n);
    [[nodiscard]] bool extremeMode() const;

    LevelOutcome outcome_;
    std::shared_ptr<const levelplay::OwnLevel> own_;
    bool winSaved_ = false;
    double elapsed_ = 0;
    long frames_ = 0;
    std::string levelFile_;
    // Objects of the counted kinds built so far (each within its limit of level/LevelLimits.h).
    int builtTimers_ = 0;
    int builtTnts_ = 0;
    int builtExitPoints_ = 0;
    ZonePartners airTrapZonePartners_;
    ZonePartners spikedTrapZonePartners_;
    ZonePartners batZonePartners_;
};
