/*
 * Sizes a node to the whole design area in init(); create() returns null when init() fails.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace vmq {

Layer::Layer() {
    anchor_ = {0.5f, 0.5f};
    ignoreAnchor_ = true;
}

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> l(new Layer());
    return l->init() ? l : nullptr;
}

bool Layer::init() {
    setContentSize(Director::instance().getWinSize());
    return true;
}

}  // namespace vmq
