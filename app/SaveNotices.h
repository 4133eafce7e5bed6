#pragma once
// Tells the player, once each, when the save cannot keep up: another program holds the file
// (saving is delayed), the file is read-only, or no file could be used. The store logs the
// details; the player gets a short toast through the host.

/// Installs the handler on the engine's store; notices raised before (at open) are shown now.
/// Call once the host bridge is up.
void showSaveNoticesToThePlayer();
