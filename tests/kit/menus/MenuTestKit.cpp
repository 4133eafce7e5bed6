/*
 * Gives menu tests a known starting point and ways to ask what a sprite shows. The flags reset
 * here are static, so a value left by one test would otherwise reach the next one in the same
 * process.
 */
#include "tests/kit/menus/MenuTestKit.h"

#include "core/SaveStore.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/director/Director.h"
#include "level/LevelScenes.h"
#include "menus/selectScene.h"
#include "menus/startScene.h"

MenuTest::MenuTest() {
    registerLevelScenes();
    startScene::refreshTL = startScene::isFull = startScene::backToSelect = false;
    startScene::refreshMG = startScene::changeJuese = startScene::movepageView = false;
    startScene::refreshjuese = false;
    startScene::MusicOn = startScene::EffectOn = true;
}

MenuScreenTest::MenuScreenTest() {
    // The engine is a member of the MenuTest base, so it already exists when the visible area is
    // read here.
    const vmq::Size vs = vmq::Director::instance().visibleSize();
    W = vs.width;
    H = vs.height;
    origin = vmq::Director::instance().visibleOrigin();
}

bool showsFile(const vmq::Sprite* sprite, const std::string& file) {
    const vmq::Texture* t = sprite ? sprite->getTexture() : nullptr;
    if (!t) return false;
    const std::string& name = t->name();
    // The length check must come first: with a name shorter than the wanted ending, the unsigned
    // subtraction would wrap around. For "ui/back.png" and "back.png" the comparison starts at 11
    // - 8 = 3.
    return name.size() >= file.size() &&
           name.compare(name.size() - file.size(), file.size(), file) == 0;
}

// Compares frame pointers, so an equal picture held in another frame object does not count.
bool showsFrame(const vmq::Sprite* sprite, const std::string& frame) {
    return sprite && sprite->getSpriteFrame() &&
           sprite->getSpriteFrame().get() ==
               vmq::SpriteFrameCache::instance().getSpriteFrame(frame);
}

selectScene* openLevelSelect(vmq::testing::HeadlessApp& app, vmq::RefPtr<vmq::Scene>& below) {
    below = vmq::Scene::create();
    app.run(below);
    vmq::RefPtr<vmq::Scene> scene = selectScene::createScene();
    // The level select is expected as the scene's first child. If it is not, nothing is pushed and
    // the empty screen stays on top.
    auto* select = scene && !scene->children().empty()
                       ? dynamic_cast<selectScene*>(scene->children().front().get())
                       : nullptr;
    if (!select) return nullptr;
    vmq::Director::instance().pushScene(scene);
    app.frames(1);
    // A plain pointer, good only while the director keeps the pushed scene.
    return select;
}
