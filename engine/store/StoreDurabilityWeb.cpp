// The page's copy of the save: platform/web/save-store.js mounts IndexedDB over the save folder
// and offers vmqSaveChanged(), which starts copying the folder back (IndexedDB answers later,
// between frames).

#include <emscripten.h>

#include "engine/store/StoreDurability.h"

namespace vmq::storeDurability {

void committed() {
    EM_ASM({
        if (Module["vmqSaveChanged"]) Module["vmqSaveChanged"]();
    });
}

}  // namespace vmq::storeDurability
