#pragma once
// A check's answer drawn on the editor's map (map points, under the editor's pan and zoom):
// for a proven level the route as a trail with each tap marked and numbered, and a marker that
// flies along it frame by frame, as the character went; for "no route found" a cross where the
// search got furthest. Nothing for other answers.
//
//   auto view = ProofView::create(runner.outcome());
//   world->addChild(view, 2);
//   view->step();   // once per 1/60 s of play back

#include "editor/LevelProof.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace leveledit {

class ProofView : public vmq::Node {
  public:
    /// Frames the marker rests at the route's end before it flies again.
    static constexpr int kRestFrames = 60;

    [[nodiscard]] static vmq::RefPtr<ProofView> create(const ProofOutcome& outcome);

    /// Moves the marker on by one frame of the route; after the last frame and a rest it starts
    /// from the first again.
    void step();

    /// The route frame the marker shows (the last one while it rests); -1 without a trail.
    [[nodiscard]] int frame() const;
    /// Where the marker is, map points (the origin without a trail).
    [[nodiscard]] vmq::Vec2 markerAt() const;
    /// The marks of the taps, in tap order (one per tap inside the trail).
    [[nodiscard]] int tapMarks() const { return tapMarks_; }

  private:
    void drawRoute(const ProofOutcome& outcome);
    void drawFurthest(vmq::Vec2 at);

    std::vector<vmq::Vec2> trail_;
    int tick_ = 0;  ///< frames since the marker last started, the rest included
    int tapMarks_ = 0;
    vmq::RefPtr<vmq::Node> marker_;
};

}  // namespace leveledit
