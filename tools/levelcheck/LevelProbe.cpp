/*
 * Runs one attempt at a level frame by frame and reports how it stands. The constructor starts the
 * scene and records the objects and roses once; step and tap then advance the game and the frame
 * count together. state keeps nothing between calls: it reads the live level and matches it
 * against those records, whose indices stay fixed for the probe's life.
 */
#include "tools/levelcheck/LevelProbe.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "level/GameFunc.h"

LevelProbe::LevelProbe(vmq::testing::HeadlessApp& app, int stage, long seed) : app_(app) {
    // As `vmqotl --seed` does: the level layer seeds the game's random source with it.
    GameFunc::setRandomSeed(seed);
    vmq::RefPtr<vmq::Scene> scene = GameFunc::createSceneForStage(stage);
    // A plain pointer that owns nothing: the scene has to stay alive in the app for as long as the
    // probe is used.
    level_ = static_cast<GameFunc*>(scene->getChildByTag(GameFunc::kTag));
    app_.run(scene.get());
    frame_ = 1;
    collectPlaces();
}

// Both lists grow together, so one index names the same object in each. places_ keeps the starting
// position, while the node gives the current one.
void LevelProbe::collectPlaces() {
    const auto add = [this](const char* kind, const std::vector<vmq::RefPtr<vmq::Sprite>>& list) {
        for (const auto& s : list) {
            places_.push_back({kind, s->getPosition()});
            placeNodes_.push_back(s.get());
        }
    };
    // The order of these calls sets the indices that ProbeState::object reports: with 3 normal and
    // 2 jump rings, the jump rings are 3 and 4.
    add("normal", level_->state().normalRings);
    add("jump", level_->state().jumpRings);
    add("timer", level_->state().timerRings);
    add("half gear", level_->state().halfGears);
    add("TNT", level_->state().tnts);
    add("stealth", level_->state().stealthRings);
    add("conveyor", level_->state().conveyors);
    for (const auto& r : level_->state().roses) rosesAt_.push_back(r->getPosition());
}

// Random rings are not among the recorded places; this counts those the level holds now.
int LevelProbe::randomRingCount() const {
    return static_cast<int>(level_->state().randomRings.size());
}

void LevelProbe::step() {
    app_.frames(1);
    ++frame_;
}

void LevelProbe::tap() {
    // The app's tap runs the frame itself, so only the count is left to update.
    app_.tap(kTapX, kTapY);
    ++frame_;
}

ProbeState LevelProbe::state() const {
    ProbeState st;
    const LevelOutcome& out = level_->outcome();
    st.result = out.result;
    st.cause = out.cause;
    st.flying = level_->state().flying;
    st.timerIdle = level_->state().onTimer;
    st.rideStep = level_->state().rideStep;
    st.rotation = level_->state().player ? level_->state().player->getRotation() : 0;
    st.at = level_->state().player ? level_->state().player->getPosition() : vmq::Vec2{};
    st.rosesTaken = GameFunc::getrose;
    // Bit i stands for the i-th recorded rose, and 64 bits are all the mask has. A rose is left
    // while one in the level's list is at its recorded place: with the second of three gone, the
    // mask is 1 + 4 = 5.
    for (size_t i = 0; i < rosesAt_.size() && i < 64; ++i) {
        for (const auto& r : level_->state().roses) {
            const vmq::Vec2 p = r->getPosition();
            if (std::fabs(p.x - rosesAt_[i].x) < 0.01f && std::fabs(p.y - rosesAt_[i].y) < 0.01f) {
                st.rosesLeft |= uint64_t{1} << i;
                break;
            }
        }
    }
    // A tap matters while the character stands on something, or while flying is set but it idles
    // on a timer.
    st.decision = st.result == LevelResult::Playing && (!st.flying || st.timerIdle);
    if (!st.flying && level_->state().player) {
        const vmq::Vec2 me = level_->state().player->getPosition();
        // Takes the nearest centre at current positions, with no limit on distance; the lower
        // index wins a tie.
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i < placeNodes_.size(); ++i) {
            const vmq::Vec2 c = placeNodes_[i]->getPosition();
            const float d = std::hypot(c.x - me.x, c.y - me.y);
            if (d < best) {
                best = d;
                st.object = static_cast<int>(i);
            }
        }
    }
    return st;
}
