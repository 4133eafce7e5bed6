#pragma once
// Where a screen may wait for its files before it opens. The browser game fetches most of res/
// after the title shows; the program installs a gate that holds a screen until its pictures
// have arrived (app/ArrivalGate.h). Without a gate (tests, tools) every screen opens at once.
//
//   ScreenGate::open(GatedScreen::Level, 7, [] { ... push level 7 ... });
//
// Main thread only.

#include <functional>

enum class GatedScreen {
    LevelSelect,
    Level,  // with its level number
};

namespace ScreenGate {

/// Runs `open` now, or later once the screen's files are there; returns true when it ran now.
using Gate = std::function<bool(GatedScreen, int stage, std::function<void()> open)>;

/// Installs the gate (null: none); the program does it once at start-up.
void install(Gate gate);

/// Opens `screen` through the gate: `open` runs now or once its files are there. True when it
/// ran now.
bool open(GatedScreen screen, int stage, std::function<void()> open);

}  // namespace ScreenGate
