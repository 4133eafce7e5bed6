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

std::optional<long> gSeed;

// The standing picture of character `index`; null for an unknown index.
const char* standingImage(int index) {
    const levelplay::CharacterImages* images = levelplay::characterImages(index);
    return images ? images->standing : nullptr;
}

}  // namespace

void GameFunc::setRandomSeed(std::optional<long> seed) {
    gSeed = seed;
}

std::optional<long> GameFunc::randomSeed() {
    return gSeed;
}

GameFunc::GameFunc() {
    rosenum = 0;
    getrose = 0;
    gameRandom().seed(gSeed ? *gSeed : static_cast<long>(std::time(nullptr)));
    music = std::make_unique<Music>();
}

GameFunc::~GameFunc() = default;

vmq::RefPtr<GameFunc> GameFunc::create() {
    return createAndInit<GameFunc>();
}

bool GameFunc::init() {
    if (!vmq::Layer::init()) return false;
    if (TitleFlags::MusicOn) {
        music->stopMusic();
        music->setbgMusic(Music::kLevelTrack);
    }
    return true;
}

vmq::RefPtr<vmq::Scene> GameFunc::createScene() {
    return createScene(true);
}

vmq::RefPtr<vmq::Scene> GameFunc::createScene(bool withHud) {
    vmq::RefPtr<vmq::Scene> scene = vmq::Scene::create();
    vmq::RefPtr<GameFunc> layer = GameFunc::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, kTag);
    if (!withHud) return scene;
    if (vmq::RefPtr<GameLayer> hud = GameLayer::create()) {
        scene->addChild(hud);
        layer->hudPauseButton = hud->pauseButton.get();
        layer->hudHeartButton = hud->heartCounter.get();
        layer->hudRoseButton = hud->roseCounter.get();
        hud->firstTick = true;
        // The HUD's counters let the character, the roses and the goal window show through.
        hud->watchUnder([level = vmq::Weak<GameFunc>(layer.get())] {
            std::vector<vmq::Rect> boxes;
            const GameFunc* g = level.get();
            if (!g) return boxes;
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
    auto* layer = scene ? dynamic_cast<GameFunc*>(scene->getChildByTag(kTag)) : nullptr;
    if (!layer) {
        vmq::logError("level {}: the level scene could not be built", stage);
        return nullptr;
    }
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
    vmq::RefPtr<vmq::Scene> scene = level ? createScene(watched) : nullptr;
    auto* layer = scene ? dynamic_cast<GameFunc*>(scene->getChildByTag(kTag)) : nullptr;
    if (!layer) {
        vmq::logError("{}: the level scene could not be built", level ? level->name : "own level");
        return nullptr;
    }
    if (watched) vmq::logInfo("{}: playing a player's own level", level->name);
    layer->own_ = std::move(level);
    layer->stage = levelplay::kOwnLevelStage;
    layer->initWithStage(levelplay::kOwnLevelStage);
    return scene;
}

int GameFunc::chapter() const {
    return own_ ? own_->chapter : levelplay::chapterOf(stage);
}

void GameFunc::initWithStage(int level) {
    initbackground(level);
    arrayinit();
    initobject(level);
    launchAngle = floatmod(player->getRotation());
    jumpOriginX = player->getPosition().x;
    jumpOriginY = player->getPosition().y;
    flightTime = 0;
    if (!extremeMode()) createKSMB();
    zkAnimate();
    scheduleFrameStep();
    schedule([this](float dt) { checktrap(dt); }, 0.01f, "checktrap");
    touchinit();
    // The character check also keeps the attempt's clock: it runs on every frame of the level.
    schedule(
        [this](float dt) {
            elapsed_ += dt;
            ++frames_;
            if (!TitleFlags::changeJuese) return;
            TitleFlags::changeJuese = false;
            const int index =
                currentSaveStore().getInteger(savedkey::kJueseIndex, savedkey::kJueseIndexDefault);
            if (const char* image = standingImage(index)) player->setTexture(image);
        },
        0, "juese");
}

void GameFunc::initbackground(int level) {
    const int index = (own_ ? own_->chapter : levelplay::chapterOf(level)) - 1;
    const std::string file = fmt::format("bg/playingBG_{}.png", index);
    vmq::RefPtr<vmq::Sprite> bg = vmq::Sprite::create(file);
    const vmq::Size size = bg->getContentSize();
    const vmq::Vec2 origin = vmq::Director::instance().visibleOrigin();
    bg->setPosition(origin.x + size.width / 2, size.height / 2);
    addChild(bg);
    mapWidth = size.width;
    mapHeight = size.height;
}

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
    normalRingPeriods.clear();
    jumpRingPeriods.clear();
    halfGearPeriods.clear();
    tntPeriods.clear();
    fixedRingAngles.clear();
}

void GameFunc::initobject(int level) {
    builtTimers_ = builtTnts_ = builtExitPoints_ = 0;
    levelFile_ = own_ ? own_->name : levelplay::levelFilePath(level);
    std::optional<levelplay::LevelFile> file;
    if (own_) {
        // Checked when it came in.
        file = levelplay::parseOwnLevelFile(own_->xml, levelFile_);
    } else if (const std::optional<std::string> xml =
                   vmq::FileUtils::instance().readFile(levelFile_, vmq::TmxParser::kMaxFileBytes)) {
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
    if (file) {
        if (vmq::RefPtr<vmq::TmxMapNode> node =
                vmq::TmxMapNode::createWithMap(std::move(file->map)))
            addChild(node);
        for (const levelplay::LevelObject& o : file->objects) buildObject(o);
    }
    pairZones();
    if (!player) {
        // Without a start window the level cannot be played; keep a hidden character so the
        // level still runs (and shows its error) instead of failing later.
        vmq::logError(
            "{}: no start window (object type 25); the character starts at the map's "
            "centre",
            levelFile_);
        player = vmq::Sprite::create(standingImage(1));
        player->setPosition(mapWidth / 2, mapHeight / 2);
        player->setVisible(false);
        playerScale = 0.45f;
        player->setScale(playerScale);
        addChild(player);
    }
    camerafollow(player);
}

void GameFunc::pairZones() {
    const auto pair = [](ZonePartners& partners, int count,
                         const std::vector<vmq::RefPtr<vmq::Sprite>>& objects) {
        partners = {};
        for (int k = 0;
             k < count && k < levelplay::kMaxZonesPerKind && k < static_cast<int>(objects.size());
             ++k)
            partners[k] = objects[k];
    };
    pair(airTrapZonePartners_, airTrapZoneCount, airTraps);
    pair(spikedTrapZonePartners_, spikedTrapZoneCount, spikedTraps);
    pair(batZonePartners_, batZoneCount, bats);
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
    if (!(period > 0)) return;  // a ring without a period stands still
    s->runAction(vmq::RepeatForever::create(
        vmq::RotateBy::create(period, counterClockwise ? -360.0f : 360.0f)));
}

void GameFunc::addBackAndForth(vmq::Sprite* s, float mx, float my, float mt) {
    if (mx == 0 && my == 0) return;
    s->runAction(vmq::RepeatForever::create(vmq::Sequence::create(
        {vmq::MoveBy::create(mt, {mx, my}), vmq::MoveBy::create(mt, {-mx, -my})})));
}

vmq::RefPtr<vmq::Animation> GameFunc::framesAnimation(const std::string& pattern, int first,
                                                      int last, float delay, int loops) {
    std::vector<vmq::RefPtr<vmq::SpriteFrame>> frames;
    for (int i = first; i <= last; ++i) {
        const std::string name = fmt::format(fmt::runtime(pattern), i);
        if (auto f = vmq::SpriteFrameCache::instance().getSpriteFrame(name)) frames.push_back(f);
    }
    return vmq::Animation::create(frames, delay, loops);
}

void GameFunc::buildObject(const levelplay::LevelObject& o) {
    const vmq::Vec2 at{o.x, o.y};
    using levelplay::ObjectKind;
    const ObjectKind kind = levelplay::kindOf(o.type);
    switch (kind) {
        case ObjectKind::NormalRing: {
            auto ring = place("image/normal.png", at, o.left ? -o.scale : o.scale);
            addTurning(ring, o.rotatetime, o.left);
            normalRings.push_back(ring);
            normalRingPeriods.push_back(o.rotatetime);
            break;
        }
        case ObjectKind::FixedRing: {
            auto ring = place("image/common1.png", at, o.scale);
            addTurning(ring, 1);
            place("image/direction.png", at, o.scale)->setRotation(static_cast<float>(o.angle));
            fixedRings.push_back(ring);
            fixedRingAngles.push_back(static_cast<float>(o.angle));
            break;
        }
        case ObjectKind::RandomRing: {
            auto ring = place("image/common1.png", at, o.scale);
            addTurning(ring, 1);
            (void)place("image/random.png", at, o.scale);
            randomRings.push_back(ring);
            break;
        }
        case ObjectKind::JumpRing: {
            auto ring = place("image/common1.png", at, o.scale);
            addTurning(ring, o.rotatetime);
            auto mark = place("image/jump.png", at, o.scale);
            auto pulse = vmq::ScaleBy::create(0.2f, 1.2f);
            mark->runAction(
                vmq::RepeatForever::create(vmq::Sequence::create({pulse, pulse->reverse()})));
            jumpRings.push_back(ring);
            jumpRingPeriods.push_back(o.rotatetime);
            break;
        }
        case ObjectKind::Timer: {
            // The loader drops timers past the limit; one more here is a loader fault.
            assert(builtTimers_ < levelplay::kMaxTimers);
            auto body = place("image/timer/timer_1.png", at, o.scale);
            addTurning(body, 1);
            auto dial = place("image/timer/timer_2.png", at, o.scale);
            timerStarted[builtTimers_++] = 0;
            timerRings.push_back(body);
            timerDials.push_back(dial);
            break;
        }
        case ObjectKind::ReboundPad: {
            auto pad = place("image/rebound_1.png", at, o.scale);
            addTurning(pad, 4.5f);
            auto top = place("image/rebound_2.png", at, o.scale);
            addBackAndForth(pad, o.mx, o.my, o.mt);
            addBackAndForth(top, o.mx, o.my, o.mt);
            reboundPads.push_back(pad);
            break;
        }
        case ObjectKind::Gear: {
            auto gear = place("image/gear.png", at, o.scale);
            addTurning(gear, 3.6f);
            addBackAndForth(gear, o.mx, o.my, o.mt);
            if (o.istl) gear->setOpacity(25);
            gears.push_back(gear);
            break;
        }
        case ObjectKind::HalfGear: {
            auto gear = place("image/halfgear_1.png", at, o.scale);
            addTurning(gear, o.rotatetime);
            (void)place("image/halfgear_2.png", at, o.scale);
            halfGears.push_back(gear);
            halfGearPeriods.push_back(o.rotatetime);
            break;
        }
        case ObjectKind::Tnt: {
            assert(builtTnts_ < levelplay::kMaxTnts);
            auto body = place("image/TNT/TNT_1.png", at, o.scale);
            addTurning(body, o.rotatetime);
            tntLit[builtTnts_++] = 0;
            auto face = place("image/TNT/TNT_4.png", at, o.scale);
            tnts.push_back(body);
            tntPeriods.push_back(o.rotatetime);
            tntFaces.push_back(face);
            break;
        }
        case ObjectKind::StealthRing: {
            auto ring = place("image/common2.png", at, o.scale);
            addTurning(ring, 4.5f);
            (void)place("image/stealth.png", at, o.scale);
            stealthRings.push_back(ring);
            break;
        }
        case ObjectKind::Rose: {
            auto rose = place("image/rose.png", at, o.scale);
            rose->setRotation(static_cast<float>(o.angle));
            ++rosenum;
            roses.push_back(rose);
            break;
        }
        case ObjectKind::Conveyor: {
            auto belt = placeFrame("image/convey/convey.plist", "hbcsd0001.png", at,
                                   o.left ? -o.scale : o.scale);
            belt->runAction(vmq::RepeatForever::create(
                vmq::Animate::create(framesAnimation("hbcsd00{:02d}.png", 1, 48, 0.04f, 1))));
            conveyors.push_back(belt);
            break;
        }
        case ObjectKind::BlackHole: {
            auto hole = place("image/blackhole/blackhole.png", at, o.scale);
            addTurning(hole, 4.5f);
            blackHoles.push_back(hole);
            break;
        }
        case ObjectKind::AirTrap:
        case ObjectKind::SpikedTrap:
        case ObjectKind::Bat: {
            const char* sheet = kind == ObjectKind::AirTrap      ? "image/trap/trap_air.plist"
                                : kind == ObjectKind::SpikedTrap ? "image/trap/trap_spiked.plist"
                                                                 : "image/bat/bat.plist";
            const char* pattern = kind == ObjectKind::AirTrap      ? "trap_air{}.png"
                                  : kind == ObjectKind::SpikedTrap ? "trap_spiked{}.png"
                                                                   : "bat{}.png";
            const int frames = kind == ObjectKind::Bat ? 6 : 5;
            auto s = placeFrame(sheet, fmt::format(fmt::runtime(pattern), 1), at, o.scale);
            s->runAction(vmq::RepeatForever::create(
                vmq::Animate::create(framesAnimation(pattern, 1, frames, 0.1f, 1))));
            (kind == ObjectKind::AirTrap      ? airTraps
             : kind == ObjectKind::SpikedTrap ? spikedTraps
                                              : bats)
                .push_back(s);
            break;
        }
        case ObjectKind::FlowerWindow:
        case ObjectKind::IceboxWindow:
        case ObjectKind::BottleWindow:
        case ObjectKind::SoccerWindow:
        case ObjectKind::ToyWindow:
        case ObjectKind::BalloonWindow: {
            vmq::RefPtr<vmq::Sprite> window = vmq::Sprite::create();
            window->setPosition(at);
            window->setScale(o.scale);
            addChild(window);
            window->runAction(vmq::RepeatForever::create(
                vmq::Sequence::create({throwwindow(o.type), vmq::DelayTime::create(3)})));
            const int type = o.type;
            const float scale = o.scale;
            vmq::Sprite* w = window.get();
            window->runAction(vmq::RepeatForever::create(vmq::Sequence::create(
                {vmq::DelayTime::create(0.75f), vmq::CallFunc::create([this, w, type, scale] {
                     throwthing(w->getPosition(), type, scale);
                 }),
                 vmq::DelayTime::create(3.6f)})));
            break;
        }
        case ObjectKind::GoalWindow:
            targetWindow = place("image/window.png", at, o.scale);
            break;
        case ObjectKind::ManWindow:
            gayWindows.push_back(place("image/window.png", at, o.scale));
            break;
        case ObjectKind::DogWindow:
            dogWindows.push_back(place("image/window.png", at, o.scale));
            break;
        case ObjectKind::StartWindow: {
            (void)place("image/swindow.png", at, o.scale);
            const int index =
                currentSaveStore().getInteger(savedkey::kJueseIndex, savedkey::kJueseIndexDefault);
            const char* image = standingImage(index);
            player = place(image ? image : standingImage(1), {o.x, o.y - 23.5f}, o.scale);
            player->setVisible(false);
            playerScale = o.scale;
            break;
        }
        case ObjectKind::ExitPoint:
            assert(builtExitPoints_ < levelplay::kMaxExitPoints);
            exitPoints[builtExitPoints_++] = at;
            break;
        case ObjectKind::AirTrapZone:
        case ObjectKind::SpikedTrapZone:
        case ObjectKind::BatZone: {
            vmq::Rect* zones = kind == ObjectKind::AirTrapZone      ? airTrapZones
                               : kind == ObjectKind::SpikedTrapZone ? spikedTrapZones
                                                                    : batZones;
            int& count = kind == ObjectKind::AirTrapZone      ? airTrapZoneCount
                         : kind == ObjectKind::SpikedTrapZone ? spikedTrapZoneCount
                                                              : batZoneCount;
            assert(count < levelplay::kMaxZonesPerKind);
            zones[count++] = vmq::Rect(o.x - o.tw / 2, o.y - o.th / 2, o.tw, o.th);
            break;
        }
        default:
            break;
    }
}
