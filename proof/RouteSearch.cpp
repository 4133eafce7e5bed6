/*
 * Searches for tap times that win a level with every rose, by running one try per candidate tap
 * time from each place reached. advance() drives it as a resumable loop: start() reads the level
 * and queues the root, nextNode() takes the best open node and lists its candidates, queueTries()
 * sets up one try, and explored() turns the collected ends into child nodes or finished routes.
 * The node, its remaining candidates, its ends and the try in progress are members, so a slice can
 * stop at the deadline and the next call goes on from there.
 */
#include "proof/RouteSearch.h"

#include <algorithm>
#include <cmath>

namespace proof {

namespace {

/// Tap times are tried every kStride frames: a window of kStride frames or more (50 ms, under
/// the shortest window a player is asked to hit) is always seen.
constexpr int kStride = 3;
/// The candidate that finds the level's first decision instead of trying a tap.
constexpr int kLocate = -2;
/// Without a tap only a blast or a belt moves the character on, within 6 s.
constexpr double kNoTapHorizon = 6.0;

}  // namespace

// Taps with a negative window, as timer starts have, are left out: windows 9, -1 and 6 give 6. The
// result is -1 when no tap has a measured window.
int narrowestWindow(const std::vector<RouteTap>& taps) {
    int best = -1;
    for (const RouteTap& t : taps)
        if (t.window >= 0 && (best < 0 || t.window < best)) best = t.window;
    return best;
}

// The half frame puts the time midway between two frame boundaries, so a small rounding error
// cannot move it to a neighbouring frame: frame 60 gives 59.5/60, about 0.992 s.
double scriptTimeOf(long frame) {
    return (static_cast<double>(frame) - 0.5) / kFps;
}

// Breadth first: fewer taps first, then more roses, then wider windows.
bool RouteSearch::Worse::operator()(const Node& a, const Node& b) const {
    // Roses and window are negated so that more of either counts as better under the same
    // comparison: at equal depth, 3 roses (-3) come before 2 (-2).
    return std::make_tuple(a.depth(), -a.rosesTaken, -a.minWindow) >
           std::make_tuple(b.depth(), -b.rosesTaken, -b.minWindow);
}

RouteSearch::RouteSearch(std::shared_ptr<const levelplay::OwnLevel> level,
                         const SearchLimits& limits)
    : level_(std::move(level)), limits_(limits) {}

RouteSearch::~RouteSearch() = default;

// Measured against the node limit, which the search may never reach, so the value can jump to 1 at
// the end. It is held at 0.99 until then, and the max avoids dividing by zero.
float RouteSearch::progress() const {
    if (done_) return 1.0f;
    return std::min(0.99f, static_cast<float>(result_.explored) /
                               static_cast<float>(std::max(1, limits_.maxNodes)));
}

std::vector<long> RouteSearch::frames(const std::vector<RouteTap>& taps) const {
    std::vector<long> out;
    out.reserve(taps.size());
    for (const RouteTap& t : taps) out.push_back(t.frame);
    return out;
}

// Builds the level once just to read its roses, goal and places. That run ends with this function,
// before the first try is set up, as only one run may exist at a time.
void RouteSearch::start() {
    started_ = true;
    const LevelRun first(level_, limits_.seed);
    if (!first.ok()) {
        result_.failed = true;
        result_.note = "the level could not be built";
        done_ = true;
        return;
    }
    result_.roses = first.roseCount();
    goal_ = first.goal();
    places_ = first.places();
    if (result_.roses == 0) {
        result_.note = "the level has no rose, so no win can give three stars";
        done_ = true;
        return;
    }
    open_.push(Node{});
}

// Records the visit as well as judging it, so call it only for a node that will be queued if
// admitted. After a first window of 6, a window of 8 is refused and 9 is let in.
bool RouteSearch::admit(const PlaceKey& key, int minWindow) {
    // Each place (object, roses left, kind of arrival) is explored again only when a later way
    // there has clearly wider windows, at most three times.
    auto it = seen_.find(key);
    if (it == seen_.end()) {
        seen_[key] = {minWindow, 1};
        return true;
    }
    if (it->second.second >= 3 || minWindow <= it->second.first + 2) return false;
    it->second = {minWindow, it->second.second + 1};
    return true;
}

void RouteSearch::notePlace(const TryEnd& t) {
    if (t.kind != TryEnd::Landed || t.object < 0 || static_cast<size_t>(t.object) >= places_.size())
        return;
    const vmq::Vec2 p = places_[static_cast<size_t>(t.object)];
    const float d = std::hypot(p.x - goal_.x, p.y - goal_.y);
    // Furthest means nearest to the goal in a straight line, not the most taps or the longest way.
    // A negative distance stands for no landing yet.
    if (furthestDistance_ < 0 || d < furthestDistance_) {
        furthestDistance_ = d;
        result_.furthest = p;
        result_.reachedAny = true;
    }
}

bool RouteSearch::nextNode() {
    while (!open_.empty() && result_.explored < limits_.maxNodes) {
        Node node = open_.top();
        open_.pop();
        // Once a route is known, nodes up to one tap deeper are still explored, since a longer
        // route may have wider windows: with a best depth of 4, depth 5 stays and 6 is dropped.
        // Dropped nodes do not count as explored.
        if (node.depth() > bestDepth_ + 1 || node.depth() >= limits_.maxDepth) continue;
        ++result_.explored;
        ends_.clear();
        candidates_.clear();
        if (node.ready < 0) {
            candidates_.push_back(kLocate);
        } else {
            // -1 is the try without a tap; the others are offsets in frames from the moment the
            // node is ready.
            candidates_.push_back(-1);
            const int scan = scanFrames(node.at);
            for (int k = 0; k < scan; k += kStride) candidates_.push_back(k);
        }
        // Tried from the last, so the list is kept backwards.
        std::reverse(candidates_.begin(), candidates_.end());
        node_ = std::move(node);
        return true;
    }
    return false;
}

void RouteSearch::queueTries() {
    const int k = candidates_.back();
    candidates_.pop_back();
    const Node& node = *node_;
    if (k == kLocate) {
        current_.emplace(level_, limits_.seed, std::vector<long>{}, 0, -1, false, limits_.horizon);
    } else {
        // For the try without a tap, max keeps the frame at node.ready instead of one before it,
        // and the flag is false.
        current_.emplace(level_, limits_.seed, frames(node.taps), node.ready,
                         node.ready + std::max(k, 0), k >= 0,
                         k >= 0 ? limits_.horizon : kNoTapHorizon);
    }
}

void RouteSearch::offer(const std::vector<RouteTap>& taps, long length) {
    SearchResult r;
    r.taps = taps;
    r.length = length;
    const int nr = narrowestWindow(taps);
    // The route whose tightest tap is widest wins, and fewer taps only break a tie: 7 taps with a
    // narrowest window of 9 replace 5 taps with 6.
    if (!best_ || nr > narrowestWindow(best_->taps) ||
        (nr == narrowestWindow(best_->taps) && taps.size() < best_->taps.size())) {
        best_ = r;
        bestDepth_ = std::min(bestDepth_, static_cast<int>(taps.size()));
    }
}

void RouteSearch::explored() {
    const Node node = std::move(*node_);
    node_.reset();
    // The no-tap try: a TNT blast or a belt's drop-off carries the route on by itself.
    for (const TryEnd& t : ends_) {
        if (t.k != -1) continue;
        if (t.kind == TryEnd::Won && t.threeStars) {
            offer(node.taps, t.stopFrame);
        } else if (t.kind == TryEnd::Landed) {
            // The third part of the key is the kind of arrival: 2 without a tap, 1 a started
            // timer, 0 a landing after a tap. The child keeps its parent's taps, so its depth does
            // not grow.
            if (admit(std::make_tuple(t.object, t.rosesLeft, 2, 0L), node.minWindow)) {
                Node child = node;
                child.ready = t.stopFrame;
                child.at = t.stop;
                child.rosesTaken = t.rosesTaken;
                open_.push(child);
            }
        }
    }
    // The taps, grouped into runs of tap times that end the same way.
    std::vector<TryEnd> taps;
    for (const TryEnd& t : ends_)
        if (t.k >= 0 && t.kind != TryEnd::NoDecision) taps.push_back(t);
    std::vector<std::pair<PlaceKey, Node>> landings;
    // Relies on the ends being in rising order of k, as they were tried. Each end is compared with
    // the first of its run, and a gap in k closes the run. Ends at 6, 9 and 12 give a width of 9
    // with the tap at 9, the middle, which leaves the most room for error on both sides.
    for (size_t i = 0; i < taps.size();) {
        size_t j = i;
        while (j + 1 < taps.size() && taps[j + 1].k == taps[j].k + kStride &&
               sameEnd(taps[j + 1], taps[i]))
            ++j;
        const int width = static_cast<int>(j - i + 1) * kStride;
        const TryEnd& mid = taps[(i + j) / 2];
        if (mid.kind == TryEnd::Won && mid.threeStars) {
            std::vector<RouteTap> route = node.taps;
            route.push_back({node.ready + mid.k, width});
            offer(route, mid.stopFrame);
        } else if (isTimerStart(mid)) {
            // A started timer: where it was started decides where the slowed ride goes, so
            // keep several starting points of the run.
            for (size_t s = i; s <= j; s += 4) {
                // Every fourth try is taken, 12 frames apart, and its number goes into the key, so
                // the starting points do not shut each other out in admit().
                const TryEnd& pick = taps[s];
                const PlaceKey key =
                    std::make_tuple(pick.object, pick.rosesLeft, 1, static_cast<long>((s - i) / 4));
                if (!admit(key, node.minWindow)) continue;
                Node child = node;
                // The window is marked unmeasured, and the child keeps its parent's minWindow.
                child.taps.push_back({node.ready + pick.k, -1});
                child.ready = pick.stopFrame;
                child.at = pick.stop;
                child.rosesTaken = pick.rosesTaken;
                open_.push(child);
            }
        } else if (mid.kind == TryEnd::Landed) {
            Node child = node;
            child.taps.push_back({node.ready + mid.k, width});
            child.ready = mid.stopFrame;
            child.at = mid.stop;
            child.minWindow = std::min(node.minWindow, width);
            child.rosesTaken = mid.rosesTaken;
            landings.emplace_back(std::make_tuple(mid.object, mid.rosesLeft, 0, 0L), child);
        }
        i = j + 1;
    }
    // Widest first, so that when several runs land on the same place, narrow ones do not use up
    // its limited visits in admit(). Equal widths stay in order of tap time.
    std::stable_sort(landings.begin(), landings.end(), [](const auto& a, const auto& b) {
        return a.second.minWindow > b.second.minWindow;
    });
    for (auto& [key, child] : landings)
        if (admit(key, child.minWindow)) open_.push(std::move(child));
}

// Returns false when the deadline cuts it short, to be called again, and true once the result is
// final.
bool RouteSearch::advance(Clock::time_point deadline) {
    if (done_) return true;
    if (!started_) {
        start();
        if (done_) return true;
    }
    for (;;) {
        if (!current_) {
            if (!node_) {
                if (!nextNode()) break;
                continue;
            }
            if (candidates_.empty()) {
                explored();
                continue;
            }
            queueTries();
        }
        if (!current_->run(deadline)) return false;
        const TryEnd end = current_->end();
        result_.framesRun += current_->framesRun();
        ++result_.tries;
        current_.reset();
        // The locating try is not kept in ends_; it fills in this same node and lists its real
        // candidates. If it finds no landing, the list stays empty, explored() drops the node and
        // the search runs out.
        if (node_->ready < 0) {
            // Where the level's first decision stands; without one the level cannot be played.
            if (end.kind == TryEnd::Landed) {
                notePlace(end);
                node_->ready = end.stopFrame;
                node_->at = end.stop;
                candidates_.push_back(-1);
                const int scan = scanFrames(end.stop);
                for (int k = 0; k < scan; k += kStride) candidates_.push_back(k);
                std::reverse(candidates_.begin(), candidates_.end());
            }
            continue;
        }
        notePlace(end);
        // Offsets are tried in rising order, so when one finds no decision to tap at, the later
        // ones are dropped. The try without a tap is not lost, as it runs first.
        if (end.kind == TryEnd::NoDecision && end.k >= 0) candidates_.clear();
        ends_.push_back(end);
        if (Clock::now() >= deadline) return false;
    }
    // Reached when no open node is left or the node limit is hit. A route found earlier is
    // reported only now, because a later one could still have replaced it.
    if (best_) {
        result_.found = true;
        result_.taps = best_->taps;
        result_.length = best_->length;
    } else if (!result_.reachedAny) {
        result_.note = "the character never reaches a place where a tap acts";
    } else {
        result_.note = "no three-star route within the search's reach";
    }
    done_ = true;
    return true;
}

}  // namespace proof
