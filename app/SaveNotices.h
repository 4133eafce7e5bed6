#pragma once
// Tells the player, once each, when the save cannot keep up, in words that match the cause:
// another program holds the file, the disk is full, a write failed, the file is read-only or
// cannot be opened now, no file can be used, a damaged file was set aside; and when what waited
// is saved after all. The store logs the details; the player gets a short toast through the
// host (in the desktop window, ToastView).

/// Installs the handler on the engine's store; notices raised before (at open) are shown now.
/// Call once the host bridge is up.
void showSaveNoticesToThePlayer();
