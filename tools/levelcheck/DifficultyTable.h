#pragma once
// The measured difficulty of the levels: the file that keeps it (tools/levelcheck/difficulty.csv,
// one line per level and timing error), and the curve the levels must follow.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelcheck/Difficulty.h"

/// The timing errors measured, standard deviations in ms.
inline const std::vector<int> kDifficultySigmasMs = {30, 50, 80};
/// The timing error the targets are judged at.
constexpr int kTargetSigmaMs = 50;

/// Results by level, then by timing error.
using DifficultyTable = std::map<int, std::map<int, DifficultyResult>>;

/// Chance of any win, 0 to 1 (0 with no tries).
[[nodiscard]] double winChance(const DifficultyResult& r);
/// Chance of a three-star win, 0 to 1.
[[nodiscard]] double threeStarChance(const DifficultyResult& r);

/// The targets at kTargetSigmaMs, on the chance of any win over the 48 levels: levels 1–3 at
/// least 95 %, every first-chapter level at least 70 %, no level under 10 %, each chapter's
/// hardest level one of its last two, and the level after a chapter's hardest easier than it.
/// One line per miss, naming the level; empty when every target is met (or with levels missing,
/// a line saying which).
[[nodiscard]] std::vector<std::string> difficultyMisses(const DifficultyTable& table);

/// "stage,sigma_ms,tries,three_stars,wins" lines with a header.
[[nodiscard]] bool writeDifficulty(const std::filesystem::path& file, const DifficultyTable& table,
                                   std::string& error);
/// Reads writeDifficulty's file; nothing (with `error`) when missing or malformed.
[[nodiscard]] std::optional<DifficultyTable> readDifficulty(const std::filesystem::path& file,
                                                            std::string& error);
