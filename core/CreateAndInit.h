#pragma once
// The factory every screen, panel and layer of the game builds itself with: construct, run
// the set-up, and hand back nothing when the set-up fails. Each class keeps its own static
// create() as a one-line call of this, so callers read `GameWin::create()`.

#include <utility>

#include "engine/base/Ref.h"

/// A new T, built from `args`, whose init() has returned true; null when it returned false.
template <class T, class... Args>
[[nodiscard]] vmq::RefPtr<T> createAndInit(Args&&... args) {
    vmq::RefPtr<T> object = vmq::makeRef<T>(std::forward<Args>(args)...);
    if (!object->init()) return nullptr;
    return object;
}
