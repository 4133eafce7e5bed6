/*
 * Plays one real level on the shared Director, a fixed frame at a time, and condenses where it
 * stands into a RunState. The constructor puts the level's scene on the stack, runs a first frame
 * and notes where the objects and roses are; state() later compares the live level with those
 * notes, and the destructor takes the scene off again. The director, the random seed and
 * GameFunc::getrose are shared by the whole process, so runs must not overlap.
 */
#include "proof/LevelRun.h"

#include <cmath>
#include <limits>

#include "core/StarRule.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "level/GameFunc.h"

namespace proof {

LevelRun::LevelRun(std::shared_ptr<const levelplay::OwnLevel> level, long seed) {
    // As `vmqotl --seed` does: the level layer seeds the game's random source with it.
    GameFunc::setRandomSeed(seed);
    // Nobody watches a try: the level plays the same without the HUD, in half the time.
    scene_ = GameFunc::createUnwatchedSceneForOwnLevel(std::move(level));
    auto* layer = scene_ ? dynamic_cast<GameFunc*>(scene_->getChildByTag(GameFunc::kTag)) : nullptr;
    // A level that could not be built leaves level_ null: state() then reports Died and
    // wonThreeStars() is false.
    if (!layer) {
        scene_ = nullptr;
        return;
    }
    vmq::Director& d = vmq::Director::instance();
    // A scene stays below the runs, so taking a run's scene off never empties the stack.
    if (!d.runningScene()) d.runWithScene(vmq::Scene::create().get());
    d.pushScene(scene_.get());
    level_ = layer;
    // This frame counts in frame_ too, and the positions noted below are those after it.
    step();

    const LevelState& s = level_->state();
    const auto add = [this](const std::vector<vmq::RefPtr<vmq::Sprite>>& list) {
        for (const auto& sprite : list) {
            places_.push_back(sprite->getPosition());
            placeNodes_.push_back(sprite.get());
        }
    };
    // The order of these calls fixes the index reported as RunState::object: with 3 normal rings,
    // the first jump ring is object 3. Changing it renumbers the objects.
    add(s.normalRings);
    add(s.jumpRings);
    add(s.timerRings);
    add(s.halfGears);
    add(s.tnts);
    add(s.stealthRings);
    add(s.conveyors);
    for (const auto& r : s.roses) rosesAt_.push_back(r->getPosition());
    if (s.targetWindow) goal_ = s.targetWindow->getPosition();
}

LevelRun::~LevelRun() {
    vmq::Director& d = vmq::Director::instance();
    // Pops only when this run's scene is on top, since popScene() would otherwise take off another
    // one.
    if (scene_ && d.runningScene() == scene_.get()) d.popScene();
}

void LevelRun::step() {
    vmq::Director::instance().step(1.0f / kFps);
    ++frame_;
}

void LevelRun::tap() {
    vmq::Director& d = vmq::Director::instance();
    // Press and release are both queued ahead of a single step, so a tap advances the level by
    // exactly one frame and needs no step() of its own.
    d.queueTouch(vmq::TouchPhase::Began, 0, {kTapX, kTapY});
    d.queueTouch(vmq::TouchPhase::Ended, 0, {kTapX, kTapY});
    step();
}

bool LevelRun::wonThreeStars() const {
    return level_ && level_->outcome().result == LevelResult::Won &&
           levelplay::starRating(GameFunc::getrose, roseCount()) == 3;
}

RunState LevelRun::state() const {
    RunState st;
    if (!level_) {
        st.result = LevelResult::Died;
        return st;
    }
    const LevelState& s = level_->state();
    const LevelOutcome& out = level_->outcome();
    st.result = out.result;
    st.cause = out.cause;
    st.flying = s.flying;
    st.timerIdle = s.onTimer;
    st.rideStep = s.rideStep;
    st.rotation = s.player ? s.player->getRotation() : 0;
    st.at = s.player ? s.player->getPosition() : vmq::Vec2{};
    st.rosesTaken = GameFunc::getrose;
    // A rose taken leaves the list, so the ones left are found by where they stand.
    for (size_t i = 0; i < rosesAt_.size() && i < 64; ++i) {
        for (const auto& r : s.roses) {
            const vmq::Vec2 p = r->getPosition();
            if (std::fabs(p.x - rosesAt_[i].x) < 0.01f && std::fabs(p.y - rosesAt_[i].y) < 0.01f) {
                // Bit i stands for the i-th rose noted at the start: with roses 0 and 2 left the
                // mask is 5. Roses past the 64th have no bit.
                st.rosesLeft |= uint64_t{1} << i;
                break;
            }
        }
    }
    // A flying character still has a decision to make while timerIdle is set.
    st.decision = st.result == LevelResult::Playing && (!st.flying || st.timerIdle);
    if (!st.flying && s.player) {
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i < placeNodes_.size(); ++i) {
            // Distances use the objects' present positions, not the noted ones; on a tie the lower
            // index wins.
            const vmq::Vec2 c = placeNodes_[i]->getPosition();
            const float d = std::hypot(c.x - st.at.x, c.y - st.at.y);
            if (d < best) {
                best = d;
                st.object = static_cast<int>(i);
            }
        }
    }
    return st;
}

}  // namespace proof
