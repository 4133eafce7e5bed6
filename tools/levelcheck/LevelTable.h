#pragma once
// The checker's table: one row per level with its figures, printed to the terminal and written
// as docs/levels.md together with the line each level file gives of what it teaches.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelcheck/DifficultyTable.h"
#include "tools/levelcheck/RouteSearch.h"

/// Shortest timing window a required tap may have, in ms: 150 in the first chapter (12 levels),
/// 60 elsewhere.
[[nodiscard]] int requiredWindowMs(int stage);

/// One row: "level 7: solved, 5 taps, roses 3/3, narrowest 183 ms, 10.3 s".
[[nodiscard]] std::string tableRow(const LevelVerdict& v);

/// A verdict passes when no object lies under the HUD, it is solved with three stars, every timed
/// tap's window is at least requiredWindowMs, and a level with random rings wins with 8 of 10
/// seeds.
[[nodiscard]] bool passes(const LevelVerdict& v, std::string& why);

/// Writes the Markdown page: how it is made, the table (with the measured chances of winning
/// where `difficulty` has them), the difficulty curve's picture, and per level what it teaches
/// (from the level file's map property "teaches"). False (with `error`) when it cannot be written.
[[nodiscard]] bool writeLevelsPage(const std::filesystem::path& file,
                                   const std::vector<LevelVerdict>& verdicts,
                                   const std::vector<std::string>& teaches,
                                   const DifficultyTable& difficulty, std::string& error);
