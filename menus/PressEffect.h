#pragma once
// The press feedback shared by the menu buttons: the pressed node shrinks to 0.9 over 0.05 s,
// grows back over 0.05 s, and only then does the button act.
//
//   button->runAction(pressThen([this] { openShop(); }));

#include <functional>

#include "engine/action/Action.h"
#include "engine/base/Ref.h"

/// Seconds of each half of the press feedback.
inline constexpr float kPressHalf = 0.05f;

/// The 0.1 s press feedback followed by `then` (run once, on the main thread).
[[nodiscard]] vmq::RefPtr<vmq::Action> pressThen(std::function<void()> then);
