/*
 * Due events go into the director's queues, then follow() looks at the level on screen and keeps a
 * report the first time it sees that level decided; the automatic stop counts from that moment.
 * outcome() and resultLine() choose between the live level and the kept report. The level is held
 * weakly, so current() has to cope with a layer that is gone.
 */
#include "app/ScriptedRun.h"

#include <chrono>
#include <thread>

#include "app/ResultLine.h"
#include "core/SaveStore.h"
#include "core/SceneNavigator.h"
#include "core/StarRecord.h"
#include "editor/EditorScene.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "level/GameFunc.h"
#include "level/LevelScenes.h"

namespace {

// Frame times are sums of 1/60; a little slack keeps an event at exactly k/60 on frame k.
constexpr double kTimeSlack = 1e-9;

}  // namespace

ScriptedRun::ScriptedRun(InputScript script, bool autoStop)
    : script_(std::move(script)), autoStop_(autoStop) {}

void ScriptedRun::beforeFrame(double now) {
    vmq::Director& director = vmq::Director::instance();
    for (const ScriptEvent& e : script_.takeDue(now + kTimeSlack)) {
        switch (e.kind) {
            case ScriptEvent::Kind::Tap:
                director.queueTouch(vmq::TouchPhase::Began, 0, {e.x, e.y});
                director.queueTouch(vmq::TouchPhase::Ended, 0, {e.x, e.y});
                break;
            case ScriptEvent::Kind::Touch:
                director.queueTouch(e.phase, e.id, {e.x, e.y});
                break;
            case ScriptEvent::Kind::Back:
            case ScriptEvent::Kind::Key: {
                const vmq::KeyCode key =
                    e.kind == ScriptEvent::Kind::Back ? vmq::KeyCode::Back : e.key;
                director.queueKey(key, true);
                director.queueKey(key, false);
                break;
            }
            case ScriptEvent::Kind::Text:
                director.queueText(e.text);
                break;
            case ScriptEvent::Kind::WaitCheck:
                waitForCheck(e.wait);
                break;
        }
    }
    // Runs before the stop test, and without autoStop too, since resultLine() needs the kept
    // report in both cases.
    follow(now);
    if (!autoStop_) return;
    // Whichever limit passes first ends the run: with the last event at 20 s and a decision at 29
    // s, idle ends it at 30 s, before the decision's own 32 s.
    const bool settled = decidedAt_ && now >= *decidedAt_ + ScriptedRun::kAfterDecision;
    const bool idle = script_.finished() && now >= script_.lastTime() + kAfterLastEvent;
    if (settled || idle) director.end();
}

void ScriptedRun::waitForCheck(double mostSeconds) {
    leveledit::EditorScene* editor =
        leveledit::EditorScene::of(vmq::Director::instance().runningScene());
    if (!editor) {
        vmq::logWarning("script: wait check: the editor is not on screen");
        return;
    }
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(mostSeconds));
    // This loop holds up the frame, so it steps the check itself; the deadline is in real time, as
    // game time stands still here.
    while (editor->checking() && std::chrono::steady_clock::now() < until) {
        editor->stepCheck();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (editor->checking()) {
        vmq::logWarning("script: wait check: no answer after {:g} s; the script goes on",
                        mostSeconds);
    }
}

void ScriptedRun::follow(double now) {
    GameFunc* level = levelLayerOf(vmq::Director::instance().runningScene());
    if (level) level_ = vmq::Weak<GameFunc>(level);
    GameFunc* live = level_.get();
    // One report per level layer: without the decidedLayer_ test, decidedAt_ would move forward
    // each frame and the 3 s would never run out. That pointer is compared, not dereferenced.
    if (!live || live->outcome().result == LevelResult::Playing || decidedLayer_ == live) return;
    decidedLayer_ = live;
    lastDecided_ = current();
    decidedAt_ = now;
}

ScriptedRun::Report ScriptedRun::current() const {
    Report r;
    if (const GameFunc* live = level_.get()) {
        r.outcome = live->outcome();
        r.stage = live->state().stage;
        if (const levelplay::OwnLevel* own = live->ownLevel()) r.ownStarsKey = own->starsKey;
    }
    r.got = GameFunc::getrose;
    r.placed = GameFunc::rosenum;
    return r;
}

LevelOutcome ScriptedRun::outcome() const {
    const Report now = current();
    if (now.outcome.result == LevelResult::Playing && lastDecided_) return lastDecided_->outcome;
    return now.outcome;
}

std::string ScriptedRun::resultLine() const {
    Report r = current();
    if (r.outcome.result == LevelResult::Playing && lastDecided_) r = *lastDecided_;
    const SaveStore& store = currentSaveStore();
    // Stars are read from the save at this moment, not kept in the report; a non-empty key marks
    // an own level.
    const int stars =
        r.ownStarsKey.empty() ? storedStars(store, r.stage) : storedOwnStars(store, r.ownStarsKey);
    // The leading :: is needed, as the member of the same name hides the free function.
    return ::resultLine(r.outcome, r.got, r.placed, stars);
}
