#pragma once
// Which screen the player sees: the running scene and the topmost panel over it. The frame
// tour names its frames by it and picture prefetching follows it.
//
//   if (shownScreen().screen == Screen::Shop) ...
//
// Main thread only.

#include <string_view>

enum class Screen {
    None,          // nothing running
    Title,         // startScene
    Settings,      // configLayer over the title (both tabs)
    Shop,          // shopLayer over the title
    Notice,        // jiesuoLayer: the extreme-mode or the locked-level notice
    LevelSelect,   // selectScene
    Refill,        // BCTL over the level select, the pause or the game-over panel
    Level,         // GameFunc with its HUD
    LevelStart,    // KSMB, the start board
    Pause,         // GamePause
    Tip,           // tipLayer
    Win,           // GameWin
    ChapterBoard,  // fiveStageLayer, after a chapter's last level
    Lose,          // GameOver
};

struct ShownScreen {
    Screen screen = Screen::None;
    /// The level played, for Level and the panels over it (0 elsewhere).
    int stage = 0;
};

[[nodiscard]] ShownScreen shownScreen();
[[nodiscard]] std::string_view screenName(Screen screen);
