#pragma once
// A write as the store keeps it until it is on disk: not only "this is the value now" but how
// it changes what is stored, so that the write can be made again on what the file holds at the
// moment it is committed. Two running copies of a game that each add to a counter, or each
// raise a record, then keep both results whatever order they commit in.
//
//   StoreChanges changes{StoreChange::add(5, 0, 0, 1000), StoreChange::add(-2, 0, 0, 1000)};
//   applyStoreChanges(StoreValue{StoreType::Integer, 10, {}}, changes);   // 13

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/store/StoreValue.h"

namespace vmq {

struct StoreChange {
    enum class Kind {
        Set,          ///< the value becomes `value`
        Add,          ///< the stored integer (`base` when none) plus `delta`, kept in min..max
        Raise,        ///< the greater of the stored integer or boolean and `value`
        RaiseDigits,  ///< text: `value` with each character raised to the stored one
    };
    Kind kind = Kind::Set;
    StoreValue value;
    std::int64_t delta = 0;
    std::int32_t base = 0;
    std::int32_t min = 0;
    std::int32_t max = 0;
    /// RaiseDigits: the greatest character a place may hold; a stored one outside '0'..highest
    /// is damage and counts as '0'.
    char highest = '9';

    [[nodiscard]] static StoreChange set(StoreValue value);
    [[nodiscard]] static StoreChange add(std::int64_t delta, std::int32_t base, std::int32_t min,
                                         std::int32_t max);
    [[nodiscard]] static StoreChange raise(StoreValue value);
    [[nodiscard]] static StoreChange raiseDigits(std::string_view text, char highest = '9');
};

/// The changes of one key in the order they were made.
using StoreChanges = std::vector<StoreChange>;

/// Adds `change` after `changes`, folding it into the last one where the result is the same
/// (a set replaces everything before it; two adds with the same range become one).
void appendStoreChange(StoreChanges& changes, StoreChange change);

/// What `stored` (nothing: never written) becomes under `changes`, in order.
[[nodiscard]] std::optional<StoreValue> applyStoreChanges(std::optional<StoreValue> stored,
                                                          const StoreChanges& changes);

/// `digits` with each character raised to the one `stored` holds at its place (the greater
/// character code of the two); a stored character outside '0'..`highest` is damage and counts
/// as '0'. The result is as long as `digits`: the writer's record length wins, so a short,
/// over-long or damaged stored record is repaired by the next write.
[[nodiscard]] std::string raisedDigits(std::string_view stored, std::string_view digits,
                                       char highest = '9');

}  // namespace vmq
