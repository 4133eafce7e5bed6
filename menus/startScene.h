#pragma once
// The title screen's class. For now it only holds the process-wide flags through which one
// screen tells the next one to run that something changed while it was covered. Every flag is
// read and written on the main thread only, is never saved, and is cleared (set back to false)
// by the reader once it has acted on it.

class startScene {
  public:
    /// The refill panel bought one heart: the running stamina clock adds it, takes 20 roses.
    static bool refreshTL;
    /// The refill panel bought a full clock: the running stamina clock fills it, takes 100 roses.
    static bool isFull;
    /// A panel popped the level scene on its way back to the level select, which reloads its
    /// stars, locks, hearts and roses. The level HUD only refreshes its roses and leaves it set.
    static bool backToSelect;
    /// The roses changed (a rose picked up, a character bought): re-read "meigui" for display.
    static bool refreshMG;
    /// The chosen character changed: whoever shows the character re-skins it from "jueseIndex".
    static bool changeJuese;
    /// The chapter panel asks the level select to turn its page view to the next chapter.
    static bool movepageView;
    /// The shop's character tab reloads which characters are owned.
    static bool refreshjuese;
    /// Background music switched on (loaded from "music" by the title screen). Starts true.
    static bool MusicOn;
    /// Sound effects switched on (loaded from "effect" by the title screen). Starts true.
    static bool EffectOn;
};
