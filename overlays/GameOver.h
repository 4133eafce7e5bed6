#pragma once
// The game-over panel's class. For now it only holds the death-cause flags that a level's death
// routine sets just before it opens the panel. The panel (extreme mode only) tests dogdie, then
// man, then overSide, acts on the first one set and clears only that one. Main thread only.

class GameOver {
  public:
    /// Set by the dog-window death.
    static bool dogdie;
    /// Set by the window-man death.
    static bool man;
    /// Set by the gear, trap and out-of-map deaths.
    static bool overSide;
};
