#pragma once
// What a purchase with roses shows and sounds like, the same in the shop and on the refill
// board. Refused for want of roses: the pressed button shakes and flushes red for a moment,
// the rose counter in view flashes and the refusal sound plays. Accepted: the button pops and
// the purchase sound plays (UiSound). Sounds only while sound effects are switched on. Nothing
// is saved.
//
//   rosefeedback::tooFewRoses(button, rosefeedback::counterIn(getParent()));
//
// Each screen names the rose counter it shows kCounterName, so a board over it can find it.

#include "engine/scene/Node.h"

namespace rosefeedback {

/// Name of the node that shows the player's roses on a screen (the level select's and the
/// HUD's rose counter, the shop's count).
inline constexpr const char* kCounterName = "roseCounter";

/// The rose counter under `root` (depth first), or null.
[[nodiscard]] vmq::Node* counterIn(vmq::Node* root);

/// The refusal: `button` shakes (0.24 s) and shows red meanwhile (then its colour before),
/// `counter` (may be null)
/// flashes red and grows twice, the refusal sound plays. A button still shaking is left alone.
void tooFewRoses(vmq::Node* button, vmq::Node* counter);
/// The confirmation: `button` grows a little and back and shows green for as long, the
/// purchase sound plays.
void bought(vmq::Node* button);
/// Full colour for what the player can pay for now, greyed for what they cannot.
void showAffordable(vmq::Node* button, bool affordable);

/// Colours a button is shown in.
inline constexpr vmq::Color3B kPlain{255, 255, 255};
inline constexpr vmq::Color3B kRefused{255, 110, 110};
inline constexpr vmq::Color3B kConfirmed{150, 255, 150};
inline constexpr vmq::Color3B kUnaffordable{150, 150, 150};

}  // namespace rosefeedback
