#include "app/GameAppDelegate.h"

#include "app/SaveStore.h"
#include "app/SavedKeys.h"
#include "app/SceneNavigator.h"
#include "engine/asset/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventListenerKeyboard.h"
#include "menus/KeyboardTap.h"
#include "menus/startScene.h"
#include "platform/PlatformHandler.h"
#include "stamina/StaminaClock.h"

namespace sk = savedkey;

void GameAppDelegate::prepareStart(const LaunchPlan& plan) {
    SaveStore& store = currentSaveStore();
    // A level opened straight from the command line skips the title screen, which is where the
    // player's music and sound switches are loaded: load them here so they still hold.
    startScene::MusicOn = store.getBool(sk::kMusic, true);
    startScene::EffectOn = store.getBool(sk::kEffect, true);
    const SaveBatch batch(store);  // the mode and the spent heart are one save
    if (plan.extreme) {
        store.setBool(sk::kMaximum, true);
        store.setInteger(sk::kFuhuoNum, 0);
        store.setInteger(sk::kMaximumDanqianguoguanshu, 0);
        return;
    }
    store.setBool(sk::kMaximum, false);
    // As the level select does when a level is tapped: hearts from the last save, credited
    // with the time away, then one spent.
    StaminaClock clock(store, currentWallClock());
    clock.tl = store.getInteger(sk::kTl, 0);
    clock.readdata();
    if (!clock.spendOne()) {
        vmq::logWarning("no heart left (the next is back in {}:{:02d}); level {} starts anyway",
                        clock.countmin % StaminaClock::kMinutesPerHeart, clock.countsec,
                        plan.level);
    }
}

bool GameAppDelegate::applicationDidFinishLaunching() {
    vmq::Director& director = vmq::Director::instance();
    director.setDesignResolution(540, 304, vmq::ResolutionPolicy::ShowAll);
    vmq::FileUtils::instance().addSearchPath("res");

    if (plan_.level == 0) {
        // The title screen is the first screen; it owns the back key from here on.
        director.runWithScene(startScene::createScene());
        PlatformHandler::getInstance()->initLoseAdHz();
        return true;
    }
    prepareStart(plan_);
    if (!SceneNavigator::runLevel(plan_.level)) return false;

    PlatformHandler::getInstance()->initLoseAdHz();

    // A level opened straight from the command line has no title screen under it, so the keys
    // the title would listen to are held here: releasing the back key asks the host to end the
    // game, and Space or Enter tap into the running level as on the title's stack.
    auto back = vmq::EventListenerKeyboard::create();
    back->onKeyReleased = [](vmq::KeyCode key) {
        if (key == vmq::KeyCode::Back) {
            PlatformHandler::getInstance()->exitGame();
        } else if (key == vmq::KeyCode::Space || key == vmq::KeyCode::Enter) {
            tapIntoRunningLevel();
        }
    };
    director.eventDispatcher().addFixedPriority(back, 1);
    return true;
}
