#include "core/RangeRand.h"

#include "core/Rand48.h"

float fgRangeRand(float min, float max) {
    // 2^31 as a float; nextLong gives 0 .. 2^31 − 1, so r stays in [0, 1].
    const float r = static_cast<float>(gameRandom().nextLong()) / 2147483648.0f;
    return (max - min) * r + min;
}
