/*
 * Drives the proof as a chain of stages in which each feeds the next: the search gives the taps,
 * replaying them gives the trail, and repeated plays of them give the chance and difficulty.
 * advance() works on the current stage until it ends or the deadline passes. When a stage ends,
 * its handler either sets a verdict, which stops the chain, or creates the next stage's object
 * before moving stage_ on. The findings fill up along the way, so a proof that fails in the replay
 * still holds its taps.
 */
#include "proof/LevelProver.h"

#include <algorithm>

#include <fmt/format.h>

namespace proof {

LevelProver::LevelProver(std::shared_ptr<const levelplay::OwnLevel> level,
                         const ProofLimits& limits)
    : level_(std::move(level)), limits_(limits), search_(level_, limits.search) {}

LevelProver::~LevelProver() = default;

float LevelProver::progress() const {
    switch (stage_) {
        case Stage::Search:
            return 0.8f * search_.progress();
        case Stage::Trail:
            return 0.8f;
        case Stage::Chance:
            if (finished()) return 1.0f;
            // With 40 of 100 tries played this gives 0.85 + 0.15 * 0.4 = 0.91. A proof that ends
            // in the replay stays at 0.8.
            return 0.85f + 0.15f * static_cast<float>(chance_->played()) /
                               static_cast<float>(std::max(1, chance_->tries()));
    }
    return 0;
}

void LevelProver::searchEnded() {
    const SearchResult& r = search_.result();
    findings_.explored = r.explored;
    findings_.framesRun = r.framesRun;
    findings_.tries = r.tries;
    // Checked before found, so a search that broke down is reported as Failed and not as a level
    // without a route.
    if (r.failed) {
        findings_.verdict = Verdict::Failed;
        findings_.message = r.note;
        return;
    }
    if (!r.found) {
        findings_.verdict = Verdict::NoRoute;
        findings_.furthest = r.furthest;
        findings_.message = fmt::format("no route found: {}", r.note);
        return;
    }
    route_ = r.taps;
    std::vector<long> frames;
    for (const RouteTap& t : route_) frames.push_back(t.frame);
    findings_.tapFrames = frames;
    findings_.narrowestWindowFrames = std::max(0, narrowestWindow(route_));
    // The route once more from the start, keeping where the character is at every frame.
    trail_ = std::make_unique<TapTry>(level_, limits_.search.seed, frames, 0, -1, false,
                                      limits_.search.horizon, true);
    stage_ = Stage::Trail;
}

void LevelProver::trailEnded() {
    const TryEnd& end = trail_->end();
    findings_.framesRun += trail_->framesRun();
    ++findings_.tries;
    if (end.kind != TryEnd::Won || !end.threeStars) {
        // The search found it, so a replay that does not win means the level does not repeat.
        findings_.verdict = Verdict::Failed;
        findings_.message = "the found route did not win again when played once more";
        return;
    }
    // Copied out first, because reset() destroys the try that holds the trail.
    findings_.trail = trail_->trail();
    trail_.reset();
    chance_ = std::make_unique<PlayerChance>(level_, limits_.search.seed, findings_.tapFrames,
                                             limits_.sigmaMs, limits_.chanceTries);
    stage_ = Stage::Chance;
}

bool LevelProver::advance(Clock::time_point deadline) {
    while (!finished()) {
        switch (stage_) {
            case Stage::Search:
                // False means the deadline came first; the stage keeps its place and the next call
                // carries on from there.
                if (!search_.advance(deadline)) return false;
                searchEnded();
                break;
            case Stage::Trail:
                if (!trail_->run(deadline)) return false;
                trailEnded();
                break;
            case Stage::Chance:
                if (!chance_->advance(deadline)) return false;
                findings_.framesRun += chance_->framesRun();
                findings_.tries += chance_->played();
                findings_.chance = chance_->chance();
                findings_.difficulty = difficultyOf(findings_.chance);
                // This ends the loop, since finished() looks only at the verdict.
                findings_.verdict = Verdict::Proven;
                break;
        }
        // A proof that ends just past the deadline still returns true; otherwise the next stage
        // waits for another call.
        if (!finished() && Clock::now() >= deadline) return false;
    }
    return true;
}

}  // namespace proof
