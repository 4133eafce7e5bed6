#pragma once
// The measured difficulty of the levels: the file that keeps it (tools/levelcheck/difficulty.csv,
// one line per level and timing error), and the curve the levels must follow.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelcheck/Difficulty.h"
#include "tools/levelcheck/LevelKinds.h"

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

/// The lowest chance a level may have where a kind of object first appears.
constexpr double kFirstAppearanceChance = 0.85;
/// Each chapter's mean chance is at least this far under the one before.
constexpr double kChapterStep = 0.06;
/// The rank correlation of place and chance in a chapter is at most this (it climbs).
constexpr double kChapterClimb = -0.6;
/// A level under kSkillFloor loses at least kSkillGap of chance from the smallest timing error
/// measured to the largest: a better player wins it more often.
constexpr double kSkillFloor = 0.90;
constexpr double kSkillGap = 0.10;

/// One chapter's curve at kTargetSigmaMs, on the chance of any win.
struct ChapterCurve {
    int chapter = 0;
    double mean = 0;             ///< mean chance, 0 to 1
    double rankCorrelation = 0;  ///< of place in the chapter and chance (−1: a steady climb)
    int hardest = 0;             ///< the level with the lowest chance (the first of a tie)
    double hardestChance = 0;
};

/// Spearman's rank correlation of `a` and `b` (same length; ties share their mean rank); 0 when
/// either does not vary.
[[nodiscard]] double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b);

/// The curve of every chapter whose levels are all measured at kTargetSigmaMs.
[[nodiscard]] std::vector<ChapterCurve> chapterCurves(const DifficultyTable& table);

/// The targets at kTargetSigmaMs, on the chance of any win over the 48 levels: levels 1–3 at
/// least 95 %, every first-chapter level at least 70 %, no level under 10 %; each chapter
/// climbs (kChapterClimb), its mean kChapterStep under the chapter before, its hardest level
/// one of its last two, the level after it easier; the level where each kind of `kinds` first
/// appears at least kFirstAppearanceChance; and every level under kSkillFloor losing kSkillGap
/// from 30 to 80 ms. One line per miss, naming the level or chapter; empty when every target
/// is met (or with levels missing, a line saying which).
[[nodiscard]] std::vector<std::string> difficultyMisses(const DifficultyTable& table,
                                                        const LevelKinds& kinds);

/// A fresh measure agrees with the kept one within this much chance at every timing error.
constexpr double kRemeasureTolerance = 0.03;

/// One line for each level and timing error of `fresh` whose chance of a win or of three stars
/// differs from `kept`'s by more than kRemeasureTolerance (levels `kept` lacks are skipped).
[[nodiscard]] std::vector<std::string> remeasureMisses(const DifficultyTable& kept,
                                                       const DifficultyTable& fresh);

/// "stage,sigma_ms,tries,three_stars,wins" lines with a header.
[[nodiscard]] bool writeDifficulty(const std::filesystem::path& file, const DifficultyTable& table,
                                   std::string& error);
/// Reads writeDifficulty's file; nothing (with `error`) when missing or malformed.
[[nodiscard]] std::optional<DifficultyTable> readDifficulty(const std::filesystem::path& file,
                                                            std::string& error);
