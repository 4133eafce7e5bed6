#pragma once
// The per-level digit strings of the save ("unlock": '1' open / '0' locked; "starnum": best
// stars '0'..'3') read into numbers and written back. A character's number is its code minus
// the code of '0', so a stray character gives a value that is neither open nor locked. A string
// shorter than 48 characters reads its missing levels as 0 (locked, no stars).

#include <array>
#include <string>
#include <string_view>

#include "core/LevelNumbers.h"
/// One number per level, index level − 1.
using LevelDigits = std::array<int, levelplay::kLevelCount>;

/// Each of the first 48 characters minus '0'; missing ones are 0.
[[nodiscard]] LevelDigits readLevelDigits(std::string_view text);

/// 48 characters, each '0' plus its number.
[[nodiscard]] std::string writeLevelDigits(const LevelDigits& digits);
