#pragma once
// Which kinds of object each level holds, read from the level files, for the curve's rule that
// every kind first appears in a level most players win.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

/// Object kinds ("type" numbers of the level files) by level.
using LevelKinds = std::map<int, std::set<int>>;

/// The kinds in res/tmx/stage1.tmx … stage48.tmx under `root`; nothing (with `error` naming the
/// file) when a level file is missing or unreadable.
[[nodiscard]] std::optional<LevelKinds> readLevelKinds(const std::filesystem::path& root,
                                                       std::string& error);

/// A kind's name for messages ("bat", "icebox window"), or "type N" for a number no kind has.
[[nodiscard]] std::string kindName(int type);
