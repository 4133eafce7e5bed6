#pragma once
// The last line a scripted run prints: how the attempt ended, for people and for test scripts.
//
//   result: died fall roses=1/3 stars=0
//   result: won roses=3/3 stars=3

#include <string>

#include "level/LevelOutcome.h"

/// "result: <won|died|playing> [<cause>] roses=<got>/<placed> stars=<stars>"; the cause only
/// for a death.
[[nodiscard]] std::string resultLine(const LevelOutcome& outcome, int got, int placed, int stars);
