#pragma once
// Every key the game keeps in the persistent key-value store, with the default its readers pass.
// One flat namespace; keys are never deleted or migrated. Integers are 32-bit signed.

#include <string_view>

#include "core/LevelNumbers.h"

namespace savedkey {

// --- Stamina clock (integers, default 0) ---
/// Whole minutes until all hearts are back; 0 with "countsec" 0 means full, negative is full.
inline constexpr char kCountMin[] = "countmin";
/// Seconds part (0..59) of the same remaining time.
inline constexpr char kCountSec[] = "countsec";
/// Minutes of the next-heart countdown as last shown (0..3).
inline constexpr char kCMin[] = "cmin";
/// Seconds of the next-heart countdown as last shown.
inline constexpr char kCSec[] = "csec";
/// Hearts at the last full save.
inline constexpr char kTl[] = "tl";
/// Local wall-clock date of the last full save; all six 0 means never saved (a full clock).
inline constexpr char kYear[] = "year";
inline constexpr char kMon[] = "mon";  ///< month 1..12
inline constexpr char kDay[] = "day";
inline constexpr char kHour[] = "hour";  ///< 0..23
inline constexpr char kMin[] = "min";
inline constexpr char kSec[] = "sec";

// --- Roses (integer, default 0) ---
/// The player's roses.
inline constexpr char kMeigui[] = "meigui";

// --- Progress (strings) ---
/// 48 characters, one per level: '1' open, '0' locked.
inline constexpr char kUnlock[] = "unlock";
/// One digit '0'..'3' per level: the best stars. Written as 50 characters.
inline constexpr char kStarnum[] = "starnum";

// --- Characters ---
/// 6 characters, one per character slot: '1' owned (slots 1, 2 and 4 are used).
inline constexpr char kJuese[] = "juese";
/// The chosen character: 1, 2 or 4.
inline constexpr char kJueseIndex[] = "jueseIndex";

// --- Modes ---
/// The current run is extreme mode (boolean, default false).
inline constexpr char kMaximum[] = "maximum";
/// Extreme mode is unlocked (boolean, default false).
inline constexpr char kMaximumEnable[] = "maximumenable";
/// Levels cleared in the current extreme run (integer, default 0).
inline constexpr char kMaximumDanqianguoguanshu[] = "maximumDanqianguoguanshu";
/// Best extreme run (integer, default 0).
inline constexpr char kMaxguoguan[] = "maxguoguan";
/// Revive counter of the current extreme run (integer, default 0).
inline constexpr char kFuhuoNum[] = "fuhuoNum";

// --- Settings and counters ---
/// Background music on (boolean, default true).
inline constexpr char kMusic[] = "music";
/// Sound effects on (boolean, default true).
inline constexpr char kEffect[] = "effect";
/// Game-over panels shown so far (integer, default 0).
inline constexpr char kDieCount[] = "dieCount";

// --- The player's own levels: one key per level, named by its file's checksum ---
/// "mystars." + levelplay::levelChecksum: the level's best stars, 0..3 (integer, default 0).
inline constexpr char kOwnStarsPrefix[] = "mystars.";
/// "myproof." + levelplay::levelChecksum: the three-star route the editor's check found for
/// exactly that file (string, editor/ProofRecord.h); none means the level is not proven.
inline constexpr char kOwnProofPrefix[] = "myproof.";

// --- Defaults that are not 0 / false / "" ---
/// "unlock" as the level select reads it: level 1 open, the other 47 locked.
inline constexpr std::string_view kUnlockDefault =
    "100000000000000000000000000000000000000000000000";
/// "juese": character 1 owned.
inline constexpr std::string_view kJueseDefault = "100000";
/// "jueseIndex": character 1.
inline constexpr int kJueseIndexDefault = 1;
/// Length "starnum" is written with (48 levels and two places that stay '0').
inline constexpr int kStarnumLength = 50;
/// Levels in the game.
using levelplay::kLevelCount;

static_assert(kUnlockDefault.size() == kLevelCount);

}  // namespace savedkey
