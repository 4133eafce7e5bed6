/*
 * Builds the changes queued for a stored value, shortens the queue as new ones arrive, and replays
 * it on whatever value is found at that time. Folding into an earlier set goes through the same
 * replay as the final application, so both follow the same rules. Order matters, since each step
 * works on the result of the one before.
 */
#include "engine/store/StoreChange.h"

#include <algorithm>

namespace vmq {

StoreChange StoreChange::set(StoreValue value) {
    StoreChange c;
    c.kind = Kind::Set;
    c.value = std::move(value);
    return c;
}

StoreChange StoreChange::add(std::int64_t delta, std::int32_t base, std::int32_t min,
                             std::int32_t max) {
    StoreChange c;
    c.kind = Kind::Add;
    c.delta = delta;
    c.base = base;
    c.min = min;
    c.max = max;
    return c;
}

StoreChange StoreChange::raise(StoreValue value) {
    StoreChange c;
    c.kind = Kind::Raise;
    c.value = std::move(value);
    return c;
}

StoreChange StoreChange::raiseDigits(std::string_view text, char highest) {
    StoreChange c;
    c.kind = Kind::RaiseDigits;
    c.highest = highest;
    // Copies the characters, since the change can outlive the buffer that `text` views.
    c.value = StoreValue{StoreType::String, 0, std::string(text)};
    return c;
}

std::string raisedDigits(std::string_view stored, std::string_view digits, char highest) {
    std::string out(digits);
    const std::size_t both = std::min(stored.size(), digits.size());
    for (std::size_t i = 0; i < both; ++i) {
        // `highest` limits only the stored side. With "19" stored, "305" gives "395": 3 beats 1, 9
        // beats 0, and 5 has no counterpart.
        const bool sound = stored[i] >= '0' && stored[i] <= highest;
        if (sound) out[i] = std::max(stored[i], digits[i]);
    }
    return out;
}

void appendStoreChange(StoreChanges& changes, StoreChange change) {
    if (change.kind == StoreChange::Kind::Set) {
        changes.clear();
        changes.push_back(std::move(change));
        return;
    }
    if (!changes.empty()) {
        StoreChange& last = changes.back();
        // The result can be dereferenced because applying one change always yields a value. A set
        // to 10 followed by +5 in 0..12 becomes a set to 12.
        if (last.kind == StoreChange::Kind::Set) {
            // Nothing before the set matters any more: fold the change into its value.
            last.value = *applyStoreChanges(last.value, {change});
            return;
        }
        // With 8 stored and a range of 0..10, +5 then -3 gives 10, then 7; a merged +2 would give
        // 10.
        if (last.kind == change.kind && change.kind == StoreChange::Kind::Add &&
            last.min == change.min && last.max == change.max && last.base == change.base &&
            (last.delta >= 0) == (change.delta >= 0)) {
            // Same direction only: saturation at one end must not swallow a later step back.
            last.delta += change.delta;
            return;
        }
        if (last.kind == change.kind && change.kind == StoreChange::Kind::RaiseDigits &&
            last.highest == change.highest) {
            last.value.text = raisedDigits(last.value.text, change.value.text, change.highest);
            return;
        }
    }
    changes.push_back(std::move(change));
}

namespace {

StoreValue applyOne(const std::optional<StoreValue>& stored, const StoreChange& change) {
    switch (change.kind) {
        case StoreChange::Kind::Set:
            break;
        case StoreChange::Kind::Add: {
            // `base` also replaces a stored value with no integer reading. The clamp needs min <=
            // max.
            const std::int64_t from =
                stored ? storeValueAsInteger(*stored).value_or(change.base) : change.base;
            // Deltas are summed in 64 bits and never pass a few billion: no overflow here.
            const std::int64_t sum =
                std::clamp<std::int64_t>(from + change.delta, change.min, change.max);
            return StoreValue{StoreType::Integer, sum, {}};
        }
        case StoreChange::Kind::Raise: {
            if (!stored) break;
            const std::optional<std::int32_t> was = storeValueAsInteger(*stored);
            if (!was) break;
            // Copying the change keeps its type; only the number can come from the stored value.
            StoreValue out = change.value;
            out.number = std::max<std::int64_t>(*was, change.value.number);
            return out;
        }
        case StoreChange::Kind::RaiseDigits:
            if (!stored) break;
            return StoreValue{
                StoreType::String, 0,
                raisedDigits(storeValueAsString(*stored), change.value.text, change.highest)};
    }
    // Also reached by a raise with nothing usable to compare against, which then acts as a set.
    return change.value;
}

}  // namespace

std::optional<StoreValue> applyStoreChanges(std::optional<StoreValue> stored,
                                            const StoreChanges& changes) {
    // An empty list returns `stored` untouched, so a key never written stays without a value.
    for (const StoreChange& change : changes) stored = applyOne(stored, change);
    return stored;
}

}  // namespace vmq
