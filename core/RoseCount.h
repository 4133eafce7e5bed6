#pragma once
// The current level's roses, counted where the HUD and the win panel can read them without
// knowing the level: the level layer resets both when it is built and counts each pick-up.
// GameFunc derives from it, so the level's own code names them GameFunc::rosenum and ::getrose.

struct RoseCount {
    /// Roses placed in the current level (set to 0 by every new level layer).
    static int rosenum;
    /// Roses picked up in the current level (set to 0 by every new level layer).
    static int getrose;
};
