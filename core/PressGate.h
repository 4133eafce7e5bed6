#pragma once
// One press at a time. A control that pushes, pops or replaces a scene, or opens a panel, plays
// a short press feedback before it acts; a second tap during that feedback used to act again
// (two level selects pushed, two pops that took the title too, two refill boards). Every press
// of the game goes through here: while one press is in flight, until its action has run, every
// other press is refused, and a control whose screen is no longer the top of the stack (a
// push or pop made this frame, or a covered screen) does not start one. A press that starts
// plays the button sound (UiSound::Button); a refused one is silent.
//
//   PressGate::bounce(shopButton, [this] { openShop(); });      // the common 0.1 s press
//   PressGate::press(counter, {squeeze, unsqueeze}, [this] { openRefill(); });
//
// Main thread only.

#include <functional>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class PressGate {
  public:
    /// Runs `feedback` (in sequence) on `control`, then `act`, as one press. Refused — nothing
    /// runs, false returned — while another press is in flight or while `control` is not on the
    /// top scene. A press whose control is removed before the action runs frees the gate.
    static bool press(vmq::Node* control, std::vector<vmq::RefPtr<vmq::Action>> feedback,
                      std::function<void()> act);

    /// The common press of the game's buttons: `control` shrinks to 0.9 over 0.05 s and grows
    /// back over 0.05 s, then `act` runs, through the gate as press() does. Without an action
    /// only the feedback plays, and the gate is neither asked nor held.
    static bool bounce(vmq::Node* control, std::function<void()> act);

    /// Seconds of each half of the common press.
    static constexpr float kBounceHalf = 0.05f;
    static constexpr float kBounceScale = 0.9f;

    /// True when a press may start on `control` now.
    [[nodiscard]] static bool accepts(const vmq::Node* control);
    /// True while a press's feedback runs and its action has not.
    [[nodiscard]] static bool busy();
    /// Frees the gate whatever is in flight (a test starting from nothing).
    static void reset();
};
