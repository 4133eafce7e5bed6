#pragma once
// Who drives the live frames: a plain loop on the desktop, the page's frame callback in a
// browser (a page must hand control back to the browser between frames; nothing here blocks).
//
//   runMainLoop([&] { pollEvents(); step(); return !done; });

#include <functional>

namespace vmq {

/// Calls `frame` once per display frame until it returns false. On the desktop this returns
/// after the last frame. In a browser it never returns: the caller's stack is kept as it is for
/// the frames that follow (so `frame` may capture locals by reference), and after the last frame
/// the page stays as it is.
void runMainLoop(std::function<bool()> frame);

/// What an idle frame (in the background, or the director not animating) does before the next:
/// the desktop sleeps until an event or 100 ms; a browser returns at once, as the page paces its
/// frame callbacks (and stops them while it is hidden).
void waitWhileIdle();

/// Waits `seconds` before the next frame where the loop paces itself (the desktop, capping a
/// window without vsync); a browser paces its frames itself and returns at once.
void sleepBeforeNextFrame(double seconds);

/// Whether the window's renderer and the first scene are made in the loop's first frames, a
/// piece a frame, rather than before the loop: a browser's page shows its own loading screen
/// meanwhile and stays responsive (no task of its thread may run long); the desktop makes them
/// at once, before its first frame.
[[nodiscard]] bool launchesOverFrames();

/// How far the launch has come, 0..1 (the page's loading screen shows it; nothing elsewhere).
void showLaunchProgress(double part);

/// The first frame is on screen (the page takes its loading screen away; nothing elsewhere).
void showFirstFrame();

}  // namespace vmq
