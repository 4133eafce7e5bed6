#include "core/SavedRanges.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "core/SavedKeys.h"
#include "engine/base/Log.h"

namespace savedrange {

namespace {

namespace sk = savedkey;

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

struct Entry {
    std::string_view key;
    Range range;
};

// Negative remaining minutes are what a refund leaves (a full clock): at most 2 below zero.
// Spending is refused below one heart, so the remaining time never passes 17:59. A year of 0
// belongs to the never-saved date (all six keys 0).
constexpr std::array kRanges{
    Entry{sk::kCountMin, {-2, 17}},
    Entry{sk::kCountSec, {0, 59}},
    Entry{sk::kCMin, {0, 3}},
    Entry{sk::kCSec, {0, 59}},
    Entry{sk::kTl, {0, 6}},
    Entry{sk::kYear, {0, 9999}},
    Entry{sk::kMon, {0, 12}},
    Entry{sk::kDay, {0, 31}},
    Entry{sk::kHour, {0, 23}},
    Entry{sk::kMin, {0, 59}},
    Entry{sk::kSec, {0, 60}},
    Entry{sk::kMeigui, {0, kIntMax}},
    Entry{sk::kJueseIndex, {1, 4}},
    Entry{sk::kMaximumDanqianguoguanshu, {0, kIntMax}},
    Entry{sk::kMaxguoguan, {0, kIntMax}},
    Entry{sk::kFuhuoNum, {0, kIntMax}},
    Entry{sk::kDieCount, {0, kIntMax}},
};

void warnOnce(std::string_view key, int value, Range range, WarnedKeys& warned) {
    if (!warned.emplace(key).second) return;
    vmq::logWarning("saved \"{}\" is {}, outside {}..{}; using {}", key, value, range.min,
                    range.max, std::clamp(value, range.min, range.max));
}

}  // namespace

Range of(std::string_view key) {
    for (const Entry& e : kRanges) {
        if (e.key == key) return e.range;
    }
    return {kIntMin, kIntMax};
}

int clamped(std::string_view key, int value, WarnedKeys& warned) {
    const Range r = of(key);
    if (value >= r.min && value <= r.max) return value;
    warnOnce(key, value, r, warned);
    return std::clamp(value, r.min, r.max);
}

int add(std::string_view key, int value, int delta) {
    const Range r = of(key);
    const std::int64_t sum = std::int64_t{value} + delta;
    return static_cast<int>(std::clamp<std::int64_t>(sum, r.min, r.max));
}

}  // namespace savedrange
