#pragma once
// The process-wide flags through which one screen tells the next one to run that something
// changed while it was covered. The title screen owns them (`startScene` derives from this
// struct, so `startScene::refreshMG` names the same flag); screens below the menus read and
// write them here without knowing the title screen. Every flag is read and written on the main
// thread only, is never saved, and is cleared by the reader once it has acted on it.

struct TitleFlags {
    /// The refill panel bought one heart: the running stamina clock adds it, takes 20 roses.
    static inline bool refreshTL = false;
    /// The refill panel bought a full clock: the running stamina clock fills it, takes 100 roses.
    static inline bool isFull = false;
    /// A panel popped the level scene on its way back to the level select, which reloads its
    /// stars, locks, hearts and roses. The level HUD only refreshes its roses and leaves it set.
    static inline bool backToSelect = false;
    /// The roses changed (a rose picked up, a character bought): re-read "meigui" for display.
    static inline bool refreshMG = false;
    /// The chosen character changed: whoever shows the character re-skins it from "jueseIndex".
    static inline bool changeJuese = false;
    /// The chapter panel asks the level select to turn its page view to the next chapter.
    static inline bool movepageView = false;
    /// The shop's character tab reloads which characters are owned.
    static inline bool refreshjuese = false;
    /// Background music switched on (loaded from "music" by the title screen). Starts true.
    static inline bool MusicOn = true;
    /// Sound effects switched on (loaded from "effect" by the title screen). Starts true.
    static inline bool EffectOn = true;
};
