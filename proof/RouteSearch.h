#pragma once
// The search for a three-star route through a player's level, with the game's own code and
// without copying a process.
//
// Between taps the level is deterministic, so the search works on decisions: the moments the
// character stands where a tap would act. From each decision it tries a tap at every frame of
// the next ride (every third frame: a window narrower than that is not one a player can hit)
// and no tap at all, groups the frames that end the same way (same object reached, same roses)
// into timing windows, and goes on breadth-first from one tap time in the middle of each window.
// A route wins when the goal is reached with every rose, which gives three stars. Each try
// builds the level again and replays the route to its decision (proof/TapTry.h).
//
//   RouteSearch search(level, {});
//   while (!search.advance(Clock::now() + 4ms)) drawAFrame();
//   if (search.result().found) use(search.result().taps);
//
// advance() works in slices of any length; the result does not depend on how it was sliced.

#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <tuple>
#include <vector>

#include "core/OwnLevel.h"
#include "proof/TapTry.h"

namespace proof {

struct SearchLimits {
    int maxNodes = 160;     ///< decisions explored before giving up
    int maxDepth = 16;      ///< taps per route at most
    double horizon = 10.0;  ///< seconds a single try may run before it counts as stuck
    long seed = 1;          ///< the level's random seed
};

/// A route's tap: at the frame that follows this many level frames, and the frames of tap
/// time around it that still end the same way (-1: untimed, it only starts a timer).
struct RouteTap {
    long frame = 0;
    int window = -1;
};

struct SearchResult {
    bool found = false;
    std::vector<RouteTap> taps;
    long length = 0;   ///< level frames until the goal is reached
    int explored = 0;  ///< decisions explored
    int roses = 0;     ///< roses the level holds
    /// Not found: where the search got furthest (the place reached nearest the goal window).
    vmq::Vec2 furthest;
    bool reachedAny = false;  ///< whether any place was reached at all
    /// Not found, or the level could not be searched: why, in the player's words.
    std::string note;
    bool failed = false;  ///< the level could not be searched at all
    long framesRun = 0;   ///< level frames stepped by every try together (the work done)
    int tries = 0;
};

/// Narrowest window of the timed taps, in frames; -1 when no tap is timed.
[[nodiscard]] int narrowestWindow(const std::vector<RouteTap>& taps);

/// Game seconds at which a --script must tap for the tap that goes with the frame after `frame`
/// level frames (the level scene enters in frame 0; the script's events are queued before the
/// frame they are due in).
[[nodiscard]] double scriptTimeOf(long frame);

class RouteSearch {
  public:
    RouteSearch(std::shared_ptr<const levelplay::OwnLevel> level, const SearchLimits& limits);
    ~RouteSearch();
    RouteSearch(const RouteSearch&) = delete;
    RouteSearch& operator=(const RouteSearch&) = delete;

    /// Searches until `deadline` or the end; true once the search has ended.
    bool advance(Clock::time_point deadline);
    [[nodiscard]] bool finished() const { return done_; }
    /// 0 to 1, for a progress mark.
    [[nodiscard]] float progress() const;
    [[nodiscard]] const SearchResult& result() const { return result_; }

  private:
    /// A decision to explore: the route so far and the frame at which the decision stands.
    struct Node {
        std::vector<RouteTap> taps;
        long ready = -1;  ///< -1: the level's first decision, not yet found
        RunState at;      ///< the state at the decision
        int minWindow = 1 << 30;
        int rosesTaken = 0;
        [[nodiscard]] int depth() const { return static_cast<int>(taps.size()); }
    };
    struct Worse {
        bool operator()(const Node& a, const Node& b) const;
    };
    using PlaceKey = std::tuple<int, uint64_t, int, long>;

    void start();
    bool nextNode();
    void queueTries();
    void explored();
    bool admit(const PlaceKey& key, int minWindow);
    void offer(const std::vector<RouteTap>& taps, long length);
    void notePlace(const TryEnd& t);
    [[nodiscard]] std::vector<long> frames(const std::vector<RouteTap>& taps) const;

    std::shared_ptr<const levelplay::OwnLevel> level_;
    SearchLimits limits_;
    SearchResult result_;
    bool done_ = false;
    bool started_ = false;
    vmq::Vec2 goal_;
    std::vector<vmq::Vec2> places_;
    float furthestDistance_ = -1;

    std::priority_queue<Node, std::vector<Node>, Worse> open_;
    std::map<PlaceKey, std::pair<int, int>> seen_;
    std::optional<Node> node_;       // the decision being explored
    std::vector<int> candidates_;    // its tap times still to try (-1 = no tap)
    std::optional<TapTry> current_;  // the try under way
    std::vector<TryEnd> ends_;       // how its tries ended so far
    std::optional<SearchResult> best_;
    int bestDepth_ = 1 << 30;
};

}  // namespace proof
