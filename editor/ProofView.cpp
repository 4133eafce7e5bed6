/*
 * Builds the drawing of a check's answer once in create(), after which step() moves only the
 * marker. For a proven level drawRoute() fills trail_ and marker_; the index into trail_ is the
 * route frame, which ties taps, marker and trail together. With no trail marker_ stays null, so
 * step(), frame() and markerAt() each handle that case first.
 */
#include "editor/ProofView.h"

#include <algorithm>
#include <cstddef>

#include "editor/EditorWords.h"
#include "editor/MapMarks.h"

namespace leveledit {

namespace {

constexpr vmq::Color4B kTrail{255, 255, 255, 200};
constexpr vmq::Color4B kTrailEdge{61, 41, 29, 160};
constexpr vmq::Color4B kTap{255, 150, 40, 255};
constexpr vmq::Color4B kMarker{94, 178, 92, 255};
constexpr vmq::Color4B kMarkerEdge{255, 255, 255, 255};
constexpr vmq::Color4B kFurthest{214, 84, 84, 255};
/// Trail points joined by one stroke; longer routes take longer strokes so the drawing stays
/// a few hundred pieces.
constexpr int kMaxStrokes = 600;

}  // namespace

vmq::RefPtr<ProofView> ProofView::create(const ProofOutcome& outcome) {
    vmq::RefPtr<ProofView> view = vmq::makeRef<ProofView>();
    if (!view->init()) return nullptr;
    if (outcome.verdict == ProofVerdict::Proven) view->drawRoute(outcome);
    if (outcome.verdict == ProofVerdict::NoRoute) view->drawFurthest(outcome.furthest);
    return view;
}

void ProofView::drawRoute(const ProofOutcome& outcome) {
    // Copied because step() goes on reading the trail after create() has returned, when the
    // outcome may be gone.
    trail_ = outcome.trail;
    if (trail_.empty()) return;
    const int n = static_cast<int>(trail_.size());
    // Rounds up so the strokes stay within kMaxStrokes: 600 points give stride 1, while 1500 give
    // 2099 / 600 = 3 and so 500 strokes.
    const int stride = std::max(1, (n + kMaxStrokes - 1) / kMaxStrokes);
    const auto at = [this](int i) { return trail_[static_cast<std::size_t>(i)]; };
    // A dark edge under a light stroke reads on every background.
    for (const auto& [width, colour] : {std::pair{10.0f, kTrailEdge}, std::pair{5.0f, kTrail}}) {
        // Runs over the whole trail once per colour, so every dark stroke is added before the
        // first light one. The last stroke is cut short at point n - 1.
        for (int i = 0; i + 1 < n; i += stride) {
            const int j = std::min(n - 1, i + stride);
            if (at(i) == at(j)) continue;
            addChild(line(at(i), at(j), width, colour));
        }
    }
    int number = 0;
    for (const int f : outcome.tapFrames) {
        ++number;
        // The number has already gone up, so a tap outside the trail gets no mark but the later
        // ones keep their place in the route.
        if (f < 0 || f >= n) continue;
        addChild(square(at(f), 30, kTrailEdge, 45));
        addChild(square(at(f), 23, kTap, 45));
        if (vmq::RefPtr<vmq::Label> l = editorWord(std::to_string(number), 0.32f)) {
            l->setColor({61, 41, 29});
            l->setPosition(at(f) + vmq::Vec2{0, 34});
            addChild(l);
        }
        ++tapMarks_;
    }
    marker_ = vmq::Node::create();
    marker_->addChild(square({0, 0}, 38, kMarkerEdge, 45));
    marker_->addChild(square({0, 0}, 29, kMarker, 45));
    marker_->setPosition(trail_.front());
    addChild(marker_, 1);
}

void ProofView::drawFurthest(vmq::Vec2 at) {
    // A cross: two bars through the point.
    const vmq::Vec2 d{24, 24};
    addChild(line(at - d, at + d, 10, kFurthest));
    addChild(line(at + vmq::Vec2{-d.x, d.y}, at + vmq::Vec2{d.x, -d.y}, 10, kFurthest));
}

void ProofView::step() {
    if (trail_.empty()) return;
    const int n = static_cast<int>(trail_.size());
    // With 200 points the tick runs from 0 to 259; frame() holds ticks 200 to 259 at point 199,
    // which makes the rest.
    tick_ = (tick_ + 1) % (n + kRestFrames);
    marker_->setPosition(trail_[static_cast<std::size_t>(frame())]);
}

int ProofView::frame() const {
    if (trail_.empty()) return -1;
    return std::min(tick_, static_cast<int>(trail_.size()) - 1);
}

vmq::Vec2 ProofView::markerAt() const {
    return marker_ ? marker_->getPosition() : vmq::Vec2{};
}

}  // namespace leveledit
