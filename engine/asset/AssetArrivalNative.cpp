// The desktop has every file from the start.

#include "engine/asset/AssetArrival.h"

namespace vmq::assetArrival {

bool stillArriving() {
    return false;
}

void showWaiting(bool) {}

}  // namespace vmq::assetArrival
