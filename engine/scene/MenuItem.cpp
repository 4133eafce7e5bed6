#include "engine/scene/MenuItem.h"

namespace vmq {

MenuItem::MenuItem() {
    anchor_ = {0.5f, 0.5f};
    cascadeOpacity_ = true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // Keep the item alive through its callback (which may remove the whole menu).
    RefPtr<MenuItem> keep(this);
    Callback cb = callback_;
    cb(this);
}

}  // namespace vmq
