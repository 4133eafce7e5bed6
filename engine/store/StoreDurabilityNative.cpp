/*
 * Gives the desktop's after-commit hook an empty body, so calling it does nothing.
 */
#include "engine/store/StoreDurability.h"

namespace vmq::storeDurability {

void committed() {}

}  // namespace vmq::storeDurability
