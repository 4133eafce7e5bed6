/*
 * Advances one 48-bit state and cuts each draw from the new value, so both kinds of draw share a
 * single sequence.
 */
#include "core/Rand48.h"

namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kMask = (std::uint64_t{1} << 48) - 1;

}  // namespace

void Rand48::seed(long seed) {
    // The mask drops the sign extension of a negative seed: -1 gives the state 0xFFFFFFFF330E.
    state_ = ((static_cast<std::uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330E;
}

void Rand48::step() {
    // The product may overflow 64 bits; unsigned wrap-around still leaves the low 48 exact.
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
}

double Rand48::nextDouble() {
    step();
    // 48 bits fit a double's mantissa, so the quotient is exact.
    return static_cast<double>(state_) / static_cast<double>(std::uint64_t{1} << 48);
}

long Rand48::nextLong() {
    step();
    return static_cast<long>(state_ >> 17);
}

Rand48& gameRandom() {
    static Rand48 random;
    return random;
}
