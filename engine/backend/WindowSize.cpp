/*
 * Computes the window size from the tighter of the two axes, rounded down to a whole factor.
 */
#include "engine/backend/WindowSize.h"

#include <algorithm>
#include <cmath>

namespace vmq {

Size startingWindowSize(Size design, Size usable, float share) {
    // Returned unchanged, which also keeps zero out of the divisions below.
    if (design.width <= 0 || design.height <= 0) return design;
    // Design 540 × 304 on 1920 × 1080 with share 0.9 gives min(3.2, 3.197), so k is 3 and the
    // window 1620 × 912.
    const float k = std::floor(
        std::min(usable.width * share / design.width, usable.height * share / design.height));
    const float times = std::max(1.0f, k);
    return {design.width * times, design.height * times};
}

}  // namespace vmq
