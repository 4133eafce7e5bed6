#pragma once
// The saved "unlock" record: one character per level, '1' open. Read as 48 characters (a short
// record is completed from the level select's default) with level 1 always open: an emptied or
// damaged record must never lock the player out of the first level. Written only by raising
// characters, so a level opened by another running copy of the game stays open.

#include <string>

class SaveStore;

/// "unlock" as 48 characters, level 1 open.
[[nodiscard]] std::string loadUnlockRecord(const SaveStore& store);

/// Saves `record` (48 characters) with every level it opens opened; none is ever closed.
void saveUnlockRecord(SaveStore& store, const std::string& record);

/// Opens `level` (1..48; others are ignored) in the saved record.
void openLevelInRecord(SaveStore& store, int level);
