#pragma once
// What a won level saves: the stars earned (never lowering the level's best), the levels the
// win opens by the chapter gates, the heart the level cost given back, and extreme mode opened
// by the last level. All of it is one save (one transaction), made at the arrival, before the
// target's animation and the win panel: a game closed or killed at any moment after that keeps
// all of it, before it none. The win panel only shows what was saved.

class SaveStore;
class WallClock;

namespace winrecord {

/// Saves the win of `level` (1..48) with `got` of `placed` roses. Returns the level's stars
/// after the save.
int saveWin(SaveStore& store, const WallClock& wall, int level, int got, int placed);

}  // namespace winrecord
