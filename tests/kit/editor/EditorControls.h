#pragma once
// Design points of the editor's controls (see editor/EditorScene.cpp), where the editor tests
// tap: palette tiles 46 apart from x 62 along the bottom, the action column at x 507.

#include "engine/base/Math.h"

namespace editortest {

inline constexpr vmq::Vec2 kNormalRingTile{154, 23};
inline constexpr vmq::Vec2 kTry{507, 208};
inline constexpr vmq::Vec2 kUndo{507, 170};
inline constexpr vmq::Vec2 kRedo{507, 132};
inline constexpr vmq::Vec2 kCheck{507, 56};
inline constexpr vmq::Vec2 kShare{507, 18};

}  // namespace editortest
