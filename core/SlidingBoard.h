#pragma once
// SlidingBoard: the one shape every board panel over a screen shares. A panel lists the nodes
// that travel with its board (the board, its pictures, labels and the button menu as one node);
// show and close move every listed node by the same vector over the same time, and one named
// node carries the step that follows. The helpers below give the panels their common button
// press (0.9 over 0.05 s and back, then the action), a touch blocker that swallows every touch
// beneath the panel, and a gate so that only one button of a panel starts its action.
//
//   SlidingBoard slide;
//   slide.add(board); slide.add(title); slide.add(menu);
//   slide.show(-(H / 2 + hb / 2), 0.15f, menu, [this] { vmq::Director::instance().pause(); });
//   ...
//   slide.close(H / 2 + hb / 2, 0.15f, menu, 0.1f, [this] { removeFromParent(); });
//
// The board does not hold its nodes: the panel owns them as children and outlives the slide.
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "core/PressGate.h"
#include "engine/base/Ref.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Node.h"

class SlidingBoard {
  public:
    /// Scale every board picture and button is drawn at.
    static constexpr float kScale = 0.45f;
    /// The press: scale by kPressScale over kPressTime, then back over kPressTime.
    static constexpr float kPressScale = PressGate::kBounceScale;
    static constexpr float kPressTime = PressGate::kBounceHalf;

    /// Adds `node` to the nodes that slide (in the order given). Null is ignored.
    void add(vmq::Node* node);
    /// The nodes that slide.
    [[nodiscard]] const std::vector<vmq::Node*>& nodes() const { return nodes_; }

    /// Every listed node moves by (0, dy) over `seconds`; on `carrier` (which should be listed)
    /// the move is followed by `then` when given. `dy` is negative to bring the board down.
    /// A board makes one trip: shown once, then closed once (asserted).
    void show(float dy, float seconds, vmq::Node* carrier, std::function<void()> then = nullptr);
    /// Every listed node moves by (0, dy) over `seconds`; on `carrier` the move is followed by a
    /// wait of `wait` seconds (none for 0) and `then` when given.
    void close(float dy, float seconds, vmq::Node* carrier, float wait, std::function<void()> then);

    /// The common press on `item`, then `action` (0.1 s after the call), one press at a time
    /// (PressGate::bounce). False, and nothing runs, when the press is refused.
    static bool press(vmq::Node* item, std::function<void()> action);

    /// A button whose normal and selected pictures are two sprites of the sheet frame `frame`,
    /// scaled kScale. The callback receives the item.
    [[nodiscard]] static vmq::RefPtr<vmq::MenuItemSprite> frameButton(
        const std::string& frame, vmq::MenuItem::Callback callback);
    /// The same with two sprites of the picture file `path`.
    [[nodiscard]] static vmq::RefPtr<vmq::MenuItemSprite> fileButton(
        const std::string& path, vmq::MenuItem::Callback callback);

    /// Registers on `panel` a swallowing touch listener that claims every touch, so nothing
    /// beneath the panel hears one while the panel exists (its own menu, drawn above, still
    /// does).
    static void blockTouches(vmq::Node* panel);

    /// Claims the panel's buttons for one action: true the first time, false while claimed.
    [[nodiscard]] bool claim();
    /// Gives the buttons back (an action that opened the refill panel instead of leaving).
    void release();
    [[nodiscard]] bool claimed() const { return claimed_; }

  private:
    void moveAll(float dy, float seconds, vmq::Node* carrier,
                 const std::vector<vmq::RefPtr<vmq::Action>>& after);

    enum class Trip { Waiting, Shown, Closed };

    std::vector<vmq::Node*> nodes_;
    Trip trip_ = Trip::Waiting;
    bool claimed_ = false;
};
