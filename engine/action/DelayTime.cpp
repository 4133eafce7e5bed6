/*
 * Builds a wait of the given seconds; NaN yields null.
 */
#include "engine/action/DelayTime.h"

namespace vmq {

RefPtr<DelayTime> DelayTime::create(float seconds) {
    RefPtr<DelayTime> a = makeRef<DelayTime>();
    return a->initWithDuration(seconds) ? a : nullptr;
}

}  // namespace vmq
