/*
 * Makes a node as large as the director's window, positioned by its bottom-left corner but scaled
 * about its centre.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace vmq {

Scene::Scene() {
    anchor_ = {0.5f, 0.5f};
    ignoreAnchor_ = true;
}

RefPtr<Scene> Scene::create() {
    RefPtr<Scene> s(new Scene());
    return s->init() ? s : nullptr;
}

bool Scene::init() {
    setContentSize(Director::instance().getWinSize());
    return true;
}

}  // namespace vmq
