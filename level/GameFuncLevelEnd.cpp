// The ends of a level and its start: arrival at the target, the four deaths, the character's
// start and jump images, the star record and the panels over the level.

#include <cstdlib>

#include <fmt/format.h>

#include "core/LevelNumbers.h"
#include "core/Music.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/SceneNavigator.h"
#include "core/StarRecord.h"
#include "core/StarRule.h"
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
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureCache.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "level/CharacterImages.h"
#include "level/GameFunc.h"
#include "overlays/GameOver.h"
#include "overlays/WinRecord.h"
#include "stamina/WallClock.h"

namespace {

// What differs between chapters when the goal is reached: the sound, the sheet to load, and the
// name pattern whose {} is filled with the frame number.
struct Target {
    int effect;
    const char* sheet;
    const char* frames;
};

// Chapters 1 to 3 have their own entry, and any other number gets the last one, so there is always
// a valid result. The strings are literals, so the pointers stay valid.
Target targetFor(int chapter) {
    switch (chapter) {
        case 1:
            return {Music::kSuccess, "image/target/end_woman.plist", "end_woman_{}.png"};
        case 2:
            return {Music::kChild, "image/target/end_girl.plist", "end_girl_{}.png"};
        case 3:
            return {Music::kElder, "image/target/end_elder.plist", "end_elder_{}.png"};
        default:
            break;
    }
    return {Music::kGay, "image/target/end_gay.plist", "end_gay_{}.png"};
}

int jueseIndex() {
    return currentSaveStore().getInteger(savedkey::kJueseIndex, savedkey::kJueseIndexDefault);
}

}  // namespace

// Read from the save store on each call rather than remembered, so the level's start and its end
// each ask anew.
bool GameFunc::extremeMode() const {
    return currentSaveStore().getBool(savedkey::kMaximum, false);
}

// Call this before starting an end animation: trapKills() tests the result, and once it is no
// longer Playing the hazards cannot kill during the animation. The time and frame come from the
// clock kept in initWithStage().
void GameFunc::decide(LevelResult r, DeathCause c) {
    if (outcome_.result != LevelResult::Playing) return;  // the first end of an attempt counts
    outcome_.result = r;
    outcome_.cause = c;
    outcome_.decidedAt = elapsed_;
    outcome_.decidedAtFrame = frames_;
}

void GameFunc::playArmature(const std::string& file, const std::string& name, vmq::Vec2 at,
                            float scale) {
    // A file or armature that cannot be loaded means no effect is shown; play goes on without an
    // error.
    if (!vmq::ArmatureCache::instance().addFile(file)) return;
    vmq::RefPtr<vmq::Armature> armature = vmq::Armature::create(name);
    if (!armature) return;
    armature->getAnimation().playWithIndex(0);
    armature->setPosition(at);
    armature->setScale(scale);
    addChild(armature);
    // A plain pointer is enough for the callback, because the armature itself runs the action. A
    // counted reference would make the armature own an action that owns the armature.
    vmq::Node* a = armature.get();
    armature->runAction(vmq::Sequence::create(
        {vmq::DelayTime::create(1), vmq::CallFunc::create([this, a] { removeobject(a); })}));
}

// Plays frames 1 to 12 on the goal window, end_woman_1.png to end_woman_12.png in chapter 1, then
// waits 1.3 seconds before afterArrival() decides how to go on.
void GameFunc::successtotarget() {
    const Target t = targetFor(chapter());
    playEffect(t.effect);
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile(t.sheet);
    targetWindow->runAction(vmq::Sequence::create(
        {vmq::Animate::create(framesAnimation(t.frames, 1, 12, 0.1f, 1)),
         vmq::DelayTime::create(1.3f), vmq::CallFunc::create([this] { afterArrival(); })}));
}

// In the normal mode the win panel opens and the scene stays. In extreme mode there is no panel:
// the count of passed levels goes up by one and a randomly chosen level replaces this one.
void GameFunc::afterArrival() {
    if (!extremeMode()) {
        createWinLayer();
        return;
    }
    const int next = SceneNavigator::randomLevel();
    currentSaveStore().addInteger(savedkey::kMaximumDanqianguoguanshu, 1);
    // Popping drops the scene that holds this layer; keep it alive until the call returns.
    vmq::RefPtr<GameFunc> keep(this);
    SceneNavigator::replaceLevel(next);
}

// The animation runs on the window, not on the character, and the panel opens when it has
// finished. The flag is set right before createOverLayer(), so it is in place when the panel is
// built.
void GameFunc::deadgay(vmq::Sprite* window) {
    decide(LevelResult::Died, DeathCause::Window);
    playEffect(Music::kMen);
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile("image/gay/gay.plist");
    window->runAction(vmq::Sequence::create(
        {vmq::Animate::create(framesAnimation("gay{:02d}.png", 1, 14, 0.1f, 1)),
         vmq::CallFunc::create([this] {
             GameOver::man = true;
             createOverLayer();
         })}));
}

void GameFunc::deaddog(vmq::Sprite* window) {
    decide(LevelResult::Died, DeathCause::Dog);
    playEffect(Music::kDog);
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile("image/dog/dog.plist");
    // The seven frames run three times over, 21 pictures in all, before the panel opens.
    window->runAction(vmq::Sequence::create(
        {vmq::Animate::create(framesAnimation("dog{:02d}.png", 1, 7, 0.1f, 3)),
         vmq::CallFunc::create([this] {
             GameOver::dogdie = true;
             createOverLayer();
         })}));
}

void GameFunc::deadfall(int side) {
    // Side 1 is a fall; any other value is recorded as leaving by the side. The same number then
    // picks the ghost's offset in DeathforOverside().
    decide(LevelResult::Died, side == 1 ? DeathCause::Fall : DeathCause::Side);
    playEffect(Music::kDie);
    DeathforOverside(side);
}

void GameFunc::DeathforPX() {
    // Input ends here, so a touch can no longer act on the dead character while the animation
    // runs.
    if (touchListener) vmq::Director::instance().eventDispatcher().removeListener(touchListener);
    shakeView();
    playEffect(Music::kDie);
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile("res/zk_px0.plist", "res/zk_px0.png");
    // Stops a start, jump or ride action that is still running, so the character's place holds
    // still for the blood sprite, which copies its position, rotation and scale below.
    player->stopAllActions();
    // Created without a picture; the animation below supplies the frames.
    vmq::RefPtr<vmq::Sprite> blood = vmq::Sprite::create();
    blood->setPosition(player->getPosition());
    blood->setRotation(player->getRotation());
    blood->setScale(playerScale);
    addChild(blood);
    std::vector<vmq::RefPtr<vmq::SpriteFrame>> frames;
    for (const char* name : {"xuezhu.png", "xue0000.png", "xue0002.png"}) {
        if (auto f = vmq::SpriteFrameCache::instance().getSpriteFrame(name)) frames.push_back(f);
    }
    blood->runAction(
        vmq::Sequence::create({vmq::Animate::create(vmq::Animation::create(frames, 0.1f, 1)),
                               vmq::CallFunc::create([this] {
                                   GameOver::overSide = true;
                                   createOverLayer();
                               })}));
}

void GameFunc::DeathforOverside(int side) {
    if (touchListener) vmq::Director::instance().eventDispatcher().removeListener(touchListener);
    player->setRotation(0);
    shakeView();
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile("res/dongzhuo0.plist",
                                                              "res/dongzhuo0.png");
    auto rise = framesAnimation("piao-{:02d}.png", 1, 4, 0.1f, 1);
    vmq::Vec2 at = player->getPosition();
    // The ghost starts 100 away from the place of death, upwards for side 1, right for 2, left for
    // 3. A death at (300, -20) with side 1 starts it at (300, 80), and the move below carries it
    // up to (300, 180).
    if (side == 1) at.y += 100;
    if (side == 2) at.x += 100;
    if (side == 3) at.x -= 100;
    vmq::RefPtr<vmq::Sprite> ghost = vmq::Sprite::create();
    ghost->setPosition(at);
    ghost->setScale(playerScale);
    addChild(ghost);
    vmq::Sprite* g = ghost.get();
    // The spawn lasts as long as its longer part, the 1 second move, so the panel opens after
    // about 1.5 seconds. The ghost is removed in the last step because its own action drives the
    // whole sequence.
    ghost->runAction(vmq::Sequence::create(
        {vmq::Spawn::create({vmq::Animate::create(rise), vmq::MoveBy::create(1.0f, {0, 100})}),
         vmq::DelayTime::create(0.5f), vmq::CallFunc::create([this] {
             GameOver::overSide = true;
             createOverLayer();
         }),
         vmq::CallFunc::create([this, g] { removeobject(g); })}));
}

void GameFunc::zkAnimate() {
    const bool extreme = extremeMode();
    if (extreme) player->setVisible(true);
    vmq::SpriteFrameCache& cache = vmq::SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile("res/image/outtowindow/start_zk.plist");
    const int index = jueseIndex();
    const levelplay::CharacterImages* images = levelplay::characterImages(index);
    if (index == 2 || index == 4) cache.addSpriteFramesWithFile(images->startSheet);
    if (!images) images = levelplay::characterImages(1);
    std::vector<vmq::RefPtr<vmq::Action>> steps;
    // The pause belongs to the normal mode, the one in which initWithStage() also calls
    // createKSMB().
    if (!extreme) steps.push_back(vmq::DelayTime::create(1.2f));
    // Ten frames of 0.15 seconds take 1.5 seconds, so the fall starts about 2.7 seconds into a
    // normal level and 1.5 into an extreme one.
    steps.push_back(vmq::Animate::create(framesAnimation(images->startFrames, 1, 10, 0.15f, 1)));
    steps.push_back(vmq::CallFunc::create([this] {
        // The rotation is set after FreeFall(), so 180 is the angle that stands when this step
        // ends.
        FreeFall();
        player->setRotation(180);
    }));
    player->runAction(vmq::Sequence::create(steps));
}

void GameFunc::zkJumpAnimate() {
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile("image/outtowindow/jump_zk.plist");
    // An index without an entry keeps the texture the character already has.
    if (const levelplay::CharacterImages* images = levelplay::characterImages(jueseIndex())) {
        player->setTexture(images->jumpImage);
    }
}

// Copies the whole record, so stars must have at least as many places as a StarRecord.
void GameFunc::loadstar() {
    const StarRecord record = loadStarRecord(currentSaveStore());
    std::copy(record.begin(), record.end(), stars.begin());
}

void GameFunc::saveWin() {
    if (winSaved_ || own_) return;  // an own level keeps its stars under its own key
    // Set before the save and regardless of its result, so a second call for the same attempt does
    // nothing.
    winSaved_ = true;
    (void)winrecord::saveWin(currentSaveStore(), currentWallClock(), stage, getrose, rosenum);
}

// Writes the whole record from stars, not just one level's entry; without a loadstar() first,
// stored values would be replaced by whatever stars holds.
void GameFunc::savestar() {
    StarRecord record{};
    std::copy(stars.begin(), stars.end(), record.begin());
    saveStarRecord(currentSaveStore(), record);
}
