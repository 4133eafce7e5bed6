#pragma once
// The program's screen gate (core/ScreenGate.h): a screen opens only once its pictures are
// there. The browser game fetches most of res/ after the title shows; a screen the player asks
// for before its files have come waits (the page shows a small progress mark), then opens by
// itself. Everywhere else, and once every file is in, the screen opens at once.
//
//   ArrivalGate::install();   // once at start-up
//
// Main thread only.

#include <functional>

#include "app/Screen.h"

namespace ArrivalGate {

/// Runs `open` now when every picture `shown` draws (ScreenPictures::of) is there, or when no
/// file can still arrive (a missing one then stays missing and the screen falls back as
/// usual); otherwise once they have arrived. While one screen waits, asking for another does
/// nothing (the player's repeated taps open one screen). Returns true when `open` ran now.
bool open(const ShownScreen& shown, std::function<void()> open);

/// Makes open() the gate of the level select and the levels (ScreenGate::install).
void install();

}  // namespace ArrivalGate
