#pragma once
// The desktop's keyboard play: Space or Enter acts as one tap on an empty part of the screen
// while a level is running and still undecided (no panel is open over it).

/// Queues a tap (down and up, delivered at the next frame's input step) on an empty spot of
/// the running level. Returns false, and does nothing, when no undecided level is on top.
bool tapIntoRunningLevel();
