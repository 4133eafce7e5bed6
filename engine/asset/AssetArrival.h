#pragma once
// Whether the game's files may still be on their way. A desktop build has all of res/ from the
// start; the browser game fetches part of it after the first screen shows (the page's later
// packs), so there a missing file may only be late, and whoever needs it can wait for it.
//
//   if (!fileUtils.isFileExist(path) && assetArrival::stillArriving()) ... wait, try again
//
// Main thread only.

namespace vmq::assetArrival {

/// True while files may still arrive; false once everything is in (and always on the desktop).
[[nodiscard]] bool stillArriving();

/// Tells the page whether the game waits for files (it shows a small progress mark meanwhile).
/// Does nothing on the desktop.
void showWaiting(bool waiting);

}  // namespace vmq::assetArrival
