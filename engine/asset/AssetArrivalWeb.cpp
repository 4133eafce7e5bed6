// The page's later packs: platform/web/pack-stream.js counts those not yet arrived in
// Module.vmqPacksPending and shows the waiting mark on Module.vmqWaiting.

#include <emscripten.h>

#include "engine/asset/AssetArrival.h"

namespace vmq::assetArrival {

bool stillArriving() {
    return EM_ASM_INT({ return (Module["vmqPacksPending"] || 0) > 0 ? 1 : 0; }) != 0;
}

void showWaiting(bool waiting) {
    EM_ASM(
        {
            if (Module["vmqWaiting"]) Module["vmqWaiting"]($0 != 0);
        },
        waiting ? 1 : 0);
}

}  // namespace vmq::assetArrival
