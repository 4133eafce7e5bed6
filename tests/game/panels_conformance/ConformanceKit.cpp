/*
 * Gives the board checks a known starting state: the fixture installs its own store and clock
 * globally, resets shared static flags, and offers helpers that stack two scenes, write a stamina
 * save and tap a node.
 */
#include "ConformanceKit.h"

#include "app/SaveStore.h"
#include "app/SavedKeys.h"
#include "menus/startScene.h"
#include "overlays/GameOver.h"

namespace conformance {

BoardTest::BoardTest() {
    setCurrentSaveStore(&store);
    setCurrentWallClock(&wall);
    // Statics outlive a test, so values left by one would carry over into the next.
    startScene::refreshTL = startScene::isFull = startScene::backToSelect = false;
    startScene::movepageView = startScene::refreshMG = false;
    startScene::MusicOn = startScene::EffectOn = true;
    GameOver::dogdie = GameOver::man = GameOver::overSide = false;
}

BoardTest::~BoardTest() {
    // The members are destroyed after this body, so the global pointers to them are cleared first.
    setCurrentSaveStore(nullptr);
    setCurrentWallClock(nullptr);
}

vmq::Scene* BoardTest::openLevelStandIn() {
    vmq::RefPtr<vmq::Scene> screen = vmq::Scene::create();
    below = screen.get();
    app.run(screen);
    vmq::RefPtr<vmq::Scene> level = vmq::Scene::create();
    app.run(level);
    return level.get();
}

void BoardTest::storeClock(int countmin, int countsec) {
    namespace sk = savedkey;
    store.setInteger(sk::kCountMin, countmin);
    store.setInteger(sk::kCountSec, countsec);
    const LocalTime t = wall.now();
    store.setInteger(sk::kYear, t.year);
    store.setInteger(sk::kMon, t.mon);
    store.setInteger(sk::kDay, t.day);
    store.setInteger(sk::kHour, t.hour);
    store.setInteger(sk::kMin, t.min);
    store.setInteger(sk::kSec, t.sec);
}

void BoardTest::tapOn(vmq::Node* node) {
    ASSERT_NE(node, nullptr);
    vmq::Rect box = node->getBoundingBox();
    // The bounding box is in the parent's space; without a parent it is used unchanged.
    if (vmq::Node* parent = node->getParent())
        box = parent->getNodeToWorldTransform().applyToRect(box);
    app.tap(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

}  // namespace conformance
