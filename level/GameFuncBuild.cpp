// Building a level: the scene, the layer's construction, the background, the level file and
// every object with its idle animation.

#include <cassert>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

#include "core/CreateAndInit.h"
#include "core/LevelNumbers.h"
#include "core/Music.h"
#include "core/Rand48.h"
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
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TmxMapNode.h"
#include "engine/asset/TmxParser.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "level/Angles.h"
#include "level/CharacterImages.h"
#include "level/GameFunc.h"
#include "level/LevelFile.h"
#include "level/LevelLimits.h"
#include "level/ObjectKind.h"
#include "overlays/GameLayer.h"

namespace {

// Lives outside the class because it has to outlast single layers: the constructor reads it again
// for each GameFunc that is built. Empty means the clock supplies the seed.
std::optional<long> gSeed;

}  // namespace

// Takes effect with the next GameFunc constructed, since seeding happens in the constructor.
// Passing an empty optional goes back to seeding from the clock.
void GameFunc::setRandomSeed(std::optional<long> seed) {
    gSeed = seed;
}

std::optional<long> GameFunc::randomSeed() {
    return gSeed;
}

GameFunc::GameFunc() {
    rosenum = 0;
    getrose = 0;
    // A fixed seed restarts the same random sequence for each new layer. Without one the clock is
    // used, and two layers built within the same second start from the same seed.
    gameRandom().seed(gSeed ? *gSeed : static_cast<long>(std::time(nullptr)));
    music = std::make_unique<Music>();
}

// Defined here, where Music.h is included, because destroying the unique_ptr member needs the
// complete Music type.
GameFunc::~GameFunc() = default;

vmq::RefPtr<GameFunc> GameFunc::create() {
    return createAndInit<GameFunc>();
}

bool GameFunc::init() {
    if (!vmq::Layer::init()) return false;
    // With music switched off nothing is touched, neither stopped nor replaced.
    if (TitleFlags::MusicOn) {
        music->stopMusic();
        music->setbgMusic(Music::kLevelTrack);
    }
    return true;
}

vmq::RefPtr<vmq::Scene> GameFunc::createScene() {
    return createScene(true);
}

// Returns the scene with an empty play layer: no stage is loaded until initWithStage runs on it.
// The layer is added under kTag because the callers get only the scene back and find the layer
// again by that tag.
vmq::RefPtr<vmq::Scene> GameFunc::createScene(bool withHud) {
    vmq::RefPtr<vmq::Scene> scene = vmq::Scene::create();
    vmq::RefPtr<GameFunc> layer = GameFunc::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, kTag);
    if (!withHud) return scene;
    // A HUD that cannot be created is tolerated: the scene is still returned, and the three HUD
    // members of the layer are simply not assigned here.
    if (vmq::RefPtr<GameLayer> hud = GameLayer::create()) {
        scene->addChild(hud);
        const GameLayer::Widgets w = hud->widgets();
        layer->hudPauseButton = w.pauseButton;
        layer->hudHeartButton = w.heartCounter;
        layer->hudRoseButton = w.roseCounter;
        // The HUD's counters let the character, the roses and the goal window show through.
        hud->watchUnder([level = vmq::Weak<GameFunc>(layer.get())] {
            // The HUD keeps this callback, so it holds the layer weakly; once the layer is gone
            // the list comes back empty instead of reading a dead object.
            std::vector<vmq::Rect> boxes;
            const GameFunc* g = level.get();
            if (!g) return boxes;
            // The objects' boxes are in the layer's own coordinates, and the camera works by
            // moving the layer. The transform is therefore taken afresh on each call, or the boxes
            // would lag behind the scroll.
            const vmq::AffineTransform toScreen = g->getNodeToWorldTransform();
            auto add = [&](const vmq::Node* n) {
                if (n && n->isVisible()) boxes.push_back(toScreen.applyToRect(n->getBoundingBox()));
            };
            add(g->state().player.get());
            add(g->state().targetWindow.get());
            for (const auto& rose : g->state().roses) add(rose.get());
            return boxes;
        });
    }
    return scene;
}

vmq::RefPtr<vmq::Scene> GameFunc::createSceneForStage(int stage) {
    vmq::RefPtr<vmq::Scene> scene = createScene();
    // A null scene and a missing layer both end in the same error branch, so callers have one null
    // result to check.
    auto* layer = scene ? dynamic_cast<GameFunc*>(scene->getChildByTag(kTag)) : nullptr;
    if (!layer) {
        vmq::logError("level {}: the level scene could not be built", stage);
        return nullptr;
    }
    // initWithStage gets the number as an argument but does not store it; chapter() and saveWin()
    // read this member later, so it has to be set here.
    layer->stage = stage;
    layer->initWithStage(stage);
    return scene;
}

vmq::RefPtr<vmq::Scene> GameFunc::createSceneForOwnLevel(
    std::shared_ptr<const levelplay::OwnLevel> level) {
    return createOwnLevelScene(std::move(level), true);
}

vmq::RefPtr<vmq::Scene> GameFunc::createUnwatchedSceneForOwnLevel(
    std::shared_ptr<const levelplay::OwnLevel> level) {
    return createOwnLevelScene(std::move(level), false);
}

vmq::RefPtr<vmq::Scene> GameFunc::createOwnLevelScene(
    std::shared_ptr<const levelplay::OwnLevel> level, bool watched) {
    // A null level skips the scene altogether and falls into the error branch below, which is why
    // that branch tests level before reading its name.
    vmq::RefPtr<vmq::Scene> scene = level ? createScene(watched) : nullptr;
    auto* layer = scene ? dynamic_cast<GameFunc*>(scene->getChildByTag(kTag)) : nullptr;
    if (!layer) {
        vmq::logError("{}: the level scene could not be built", level ? level->name : "own level");
        return nullptr;
    }
    if (watched) vmq::logInfo("{}: playing a player's own level", level->name);
    // Must come before initWithStage: the background, the level source and chapter() all choose by
    // whether own_ is set. The log line above reads level, so it has to stay ahead of this move.
    layer->own_ = std::move(level);
    layer->stage = levelplay::kOwnLevelStage;
    layer->initWithStage(levelplay::kOwnLevelStage);
    return scene;
}

// An own level carries its chapter with it, because its stage is the shared kOwnLevelStage and
// says nothing about the chapter.
int GameFunc::chapter() const {
    return own_ ? own_->chapter : levelplay::chapterOf(stage);
}

// The order matters. The background sets the map size that placing the character and the camera
// rely on, the lists are emptied before objects fill them, and initobject guarantees a player,
// which the lines after it use without a test.
void GameFunc::initWithStage(int level) {
    initbackground(level);
    arrayinit();
    initobject(level);
    // The start window decides where and how the character stands, so the launch values can be
    // read only after the objects are built.
    launchAngle = floatmod(player->getRotation());
    jumpOriginX = player->getPosition().x;
    jumpOriginY = player->getPosition().y;
    flightTime = 0;
    if (!extremeMode()) createKSMB();
    zkAnimate();
    scheduleFrameStep();
    // The name is the handle by which trapKill() unschedules this check; change both together.
    schedule([this](float dt) { checktrap(dt); }, 0.01f, "checktrap");
    touchinit();
    // The character check also keeps the attempt's clock: it runs on every frame of the level.
    schedule(
        [this](float dt) {
            // Counted ahead of the early return below, so time and frames advance whether or not
            // the character was changed. decide() stamps these two values on the outcome.
            elapsed_ += static_cast<double>(dt);
            ++frames_;
            if (!TitleFlags::changeJuese) return;
            // Cleared before the image is looked up, so one change is handled once. An index
            // without a standing image leaves the present texture in place.
            TitleFlags::changeJuese = false;
            const int index =
                currentSaveStore().getInteger(savedkey::kJueseIndex, savedkey::kJueseIndexDefault);
            if (const char* image = levelplay::standingImage(index)) player->setTexture(image);
        },
        0, "juese");
}

void GameFunc::initbackground(int level) {
    // Chapters count from 1 and the pictures from 0: chapter 1 loads bg/playingBG_0.png. For an
    // own level the level argument is ignored.
    const int index = (own_ ? own_->chapter : levelplay::chapterOf(level)) - 1;
    const std::string file = fmt::format("bg/playingBG_{}.png", index);
    vmq::RefPtr<vmq::Sprite> bg = vmq::Sprite::create(file);
    const vmq::Size size = bg->getContentSize();
    const vmq::Vec2 origin = vmq::Director::instance().visibleOrigin();
    bg->setPosition(origin.x + size.width / 2, size.height / 2);
    addChild(bg);
    // The background picture defines the size of the map. The camera limits, the shake range and
    // the fallback start position are all worked out from these two values.
    mapWidth = size.width;
    mapHeight = size.height;
}

// Empties the layer's references to the objects; it does not detach sprites that are already
// children of the layer.
void GameFunc::arrayinit() {
    for (auto* list : {&normalRings,
                       &fixedRings,
                       &randomRings,
                       &jumpRings,
                       &timerRings,
                       &reboundPads,
                       &gears,
                       &halfGears,
                       &tnts,
                       &stealthRings,
                       &conveyors,
                       &roses,
                       &blackHoles,
                       &airTraps,
                       &spikedTraps,
                       &thrownThings,
                       &bats,
                       &gayWindows,
                       &dogWindows,
                       &timerDials,
                       &tntFaces,
                       &thrownToRemove,
                       &rosesToRemove,
                       &airTrapsToRemove,
                       &spikedTrapsToRemove,
                       &batsToRemove}) {
        list->clear();
    }
    // These hold per-object values beside the sprite lists, so they are emptied together with
    // them; leftovers would no longer match the objects built next.
    normalRingPeriods.clear();
    jumpRingPeriods.clear();
    halfGearPeriods.clear();
    tntPeriods.clear();
    fixedRingAngles.clear();
}

void GameFunc::initobject(int level) {
    builtTimers_ = builtTnts_ = builtExitPoints_ = 0;
    // Used in the messages and handed to the parser as the source name. For an own level it is the
    // level's name, not a path, since its XML is already in memory.
    levelFile_ = own_ ? own_->name : levelplay::levelFilePath(level);
    std::optional<levelplay::LevelFile> file;
    if (own_) {
        // Checked when it came in.
        file = levelplay::parseOwnLevelFile(own_->xml, levelFile_);
    } else if (const std::optional<std::string> xml =
                   vmq::FileUtils::instance().readFile(levelFile_, vmq::TmxParser::kMaxFileBytes)) {
        // Gives the parser its file access for anything the level refers to, with the same size
        // limit as the level file itself. A file counts as existing when its path resolves to
        // something non-empty.
        vmq::TmxFileAccess access;
        access.readFile = [](const std::string& p) {
            return vmq::FileUtils::instance().readFile(p, vmq::TmxParser::kMaxFileBytes);
        };
        access.exists = [](const std::string& p) {
            return !vmq::FileUtils::instance().fullPathFor(p).empty();
        };
        file = levelplay::parseLevelFile(*xml, levelFile_, level, access);
    } else {
        vmq::logError("{}: level file not found", levelFile_);
    }
    // Empty when the file was missing or could not be parsed. No objects are built then, and the
    // missing player is dealt with further down.
    if (file) {
        // The map is moved out of the file here, so file->map must not be read afterwards; the
        // objects are a separate member and remain usable in the loop.
        if (vmq::RefPtr<vmq::TmxMapNode> node =
                vmq::TmxMapNode::createWithMap(std::move(file->map)))
            addChild(node);
        for (const levelplay::LevelObject& o : file->objects) buildObject(o);
    }
    // Both calls wait until the loop is over, when the lists hold the objects of the whole level.
    pairZones();
    checkParallelLists();
    if (!player) {
        // Without a start window the level cannot be played; keep a hidden character so the
        // level still runs (and shows its error) instead of failing later.
        vmq::logError(
            "{}: no start window (object type 25); the character starts at the map's "
            "centre",
            levelFile_);
        player = vmq::Sprite::create(levelplay::standingImage(1));
        player->setPosition(mapWidth / 2, mapHeight / 2);
        player->setVisible(false);
        playerScale = 0.45f;
        player->setScale(playerScale);
        addChild(player);
    }
    // Sets the layer's position at once, without the short move of cameramovefixed(), so the level
    // opens already centred as far as the map edges allow.
    camerafollow(player);
}

float GameFunc::floatmod(float a) {
    return levelplay::floatmod(a);
}

vmq::RefPtr<vmq::Sprite> GameFunc::place(const std::string& image, vmq::Vec2 at, float scale) {
    vmq::RefPtr<vmq::Sprite> s = vmq::Sprite::create(image);
    s->setPosition(at);
    s->setScale(scale);
    addChild(s);
    return s;
}

// The sheet has to be loaded before the sprite is created, because the frame is looked up by name
// in the shared cache.
vmq::RefPtr<vmq::Sprite> GameFunc::placeFrame(const std::string& sheet, const std::string& frame,
                                              vmq::Vec2 at, float scale) {
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    vmq::RefPtr<vmq::Sprite> s = vmq::Sprite::createWithSpriteFrameName(frame);
    s->setPosition(at);
    s->setScale(scale);
    addChild(s);
    return s;
}

void GameFunc::addTurning(vmq::Sprite* s, float period, bool counterClockwise) {
    // Written as a negated comparison so that a NaN period is turned away along with zero and
    // negative ones.
    if (!(period > 0)) return;  // a ring without a period stands still
    s->runAction(vmq::RepeatForever::create(
        vmq::RotateBy::create(period, counterClockwise ? -360.0f : 360.0f)));
}

// mt is the time for one way, not for the round trip: mx 100, my 0 and mt 2 go 100 to the right in
// 2 seconds and back in 2, a cycle of 4. The two moves cancel out, so the object does not drift.
void GameFunc::addBackAndForth(vmq::Sprite* s, float mx, float my, float mt) {
    if (mx == 0 && my == 0) return;
    s->runAction(vmq::RepeatForever::create(vmq::Sequence::create(
        {vmq::MoveBy::create(mt, {mx, my}), vmq::MoveBy::create(mt, {-mx, -my})})));
}

// Both ends are included, and pattern is a fmt format string: "gay{:02d}.png" with 1 and 14 gives
// gay01.png to gay14.png. The sheet must be in the cache beforehand, since a name that is not
// found is left out and shortens the animation without a message.
vmq::RefPtr<vmq::Animation> GameFunc::framesAnimation(const std::string& pattern, int first,
                                                      int last, float delay, unsigned loops) {
    std::vector<vmq::RefPtr<vmq::SpriteFrame>> frames;
    for (int i = first; i <= last; ++i) {
        const std::string name = fmt::format(fmt::runtime(pattern), i);
        if (auto f = vmq::SpriteFrameCache::instance().getSpriteFrame(name)) frames.push_back(f);
    }
    return vmq::Animation::create(frames, delay, loops);
}

void GameFunc::buildObject(const levelplay::LevelObject& o) {
    using levelplay::ObjectKind;
    // There is no default case on purpose of flow: an unmatched value drops out at the end, and a
    // compiler can still warn about an enumerator that has no case.
    switch (levelplay::kindOf(o.type)) {
        case ObjectKind::NormalRing:
            return buildNormalRing(o);
        case ObjectKind::FixedRing:
            return buildFixedRing(o);
        case ObjectKind::RandomRing:
            return buildRandomRing(o);
        case ObjectKind::JumpRing:
            return buildJumpRing(o);
        case ObjectKind::Timer:
            return buildTimer(o);
        case ObjectKind::ReboundPad:
            return buildReboundPad(o);
        case ObjectKind::Gear:
            return buildGear(o);
        case ObjectKind::HalfGear:
            return buildHalfGear(o);
        case ObjectKind::Tnt:
            return buildTnt(o);
        case ObjectKind::StealthRing:
            return buildStealthRing(o);
        case ObjectKind::Rose:
            return buildRose(o);
        case ObjectKind::Conveyor:
            return buildConveyor(o);
        case ObjectKind::BlackHole:
            return buildBlackHole(o);
        case ObjectKind::AirTrap:
        case ObjectKind::SpikedTrap:
        case ObjectKind::Bat:
            // Several kinds share one builder here, as with the throwing windows and the trap
            // zones below; the whole object is passed on, type number included, so the builder can
            // tell them apart.
            return buildTrap(o);
        case ObjectKind::FlowerWindow:
        case ObjectKind::IceboxWindow:
        case ObjectKind::BottleWindow:
        case ObjectKind::SoccerWindow:
        case ObjectKind::ToyWindow:
        case ObjectKind::BalloonWindow:
            return buildThrowingWindow(o);
        case ObjectKind::GoalWindow:
            return buildGoalWindow(o);
        case ObjectKind::ManWindow:
            return buildManWindow(o);
        case ObjectKind::DogWindow:
            return buildDogWindow(o);
        case ObjectKind::StartWindow:
            return buildStartWindow(o);
        case ObjectKind::ExitPoint:
            return buildExitPoint(o);
        case ObjectKind::AirTrapZone:
        case ObjectKind::SpikedTrapZone:
        case ObjectKind::BatZone:
            return buildTrapZone(o);
    }
    // A type number no kind has builds nothing; the level goes on without it.
}
