#include "app/GameAppDelegate.h"

#include <memory>

#include "app/ArrivalGate.h"
#include "app/PictureAhead.h"
#include "app/ScreenPictures.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/SceneNavigator.h"
#include "core/UiSound.h"
#include "engine/asset/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "level/LevelScenes.h"
#include "menus/selectScene.h"
#include "menus/startScene.h"
#include "platform/PlatformHandler.h"
#include "stamina/StaminaClock.h"

namespace sk = savedkey;

namespace {
constexpr const char* kSoundKey = "GameAppDelegate.sound";
}  // namespace

GameAppDelegate::GameAppDelegate(LaunchPlan plan) : plan_(plan) {
    registerLevelScenes();
}

void GameAppDelegate::prepareStart(const LaunchPlan& plan) {
    SaveStore& store = currentSaveStore();
    // The switches decide the level's own music and sounds, so they hold even when this is
    // called without the title screen being built.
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

bool GameAppDelegate::openLevelOverMenus(const LaunchPlan& plan) {
    vmq::Director& director = vmq::Director::instance();
    // The title first: it starts the menu music the level then replaces, and it owns the back
    // key and the keyboard taps from here on, as in a run that starts on it.
    director.runWithScene(startScene::createScene());
    if (!plan.extreme) {
        vmq::RefPtr<vmq::Scene> select = selectScene::createScene();
        auto* layer = select && !select->children().empty()
                          ? dynamic_cast<selectScene*>(select->children().front().get())
                          : nullptr;
        if (!layer) {
            vmq::logError("level {}: the level select to return to could not be built", plan.level);
            return false;
        }
        layer->showChapterOf(plan.level);
        SceneNavigator::pushScreen(select);
    }
    return SceneNavigator::pushLevel(plan.level);
}

bool GameAppDelegate::openOwnLevelOverTitle() {
    SaveStore& store = currentSaveStore();
    startScene::MusicOn = store.getBool(sk::kMusic, true);
    startScene::EffectOn = store.getBool(sk::kEffect, true);
    store.setBool(sk::kMaximum, false);
    vmq::Director::instance().runWithScene(startScene::createScene());
    return SceneNavigator::pushOwnLevel(ownLevel_);
}

void GameAppDelegate::startPictures() {
    if (picturesStarted_) return;
    picturesStarted_ = true;
    vmq::FileUtils::instance().addSearchPath("res");
    PictureAhead::start(plan_.decodeAhead);
}

void GameAppDelegate::applicationWillOpenWindow() {
    // The workers start only once the sound device and the video subsystem are up: starting
    // those may fork a helper (D-Bus autolaunch), and a fork while a worker holds the
    // allocator's lock leaves the child, and the game waiting on it, stuck for good. Making
    // the window and its renderer forks nothing, so the title's pictures decode beside it.
    startPictures();
}

void GameAppDelegate::openSoundAfterFirstFrame() {
    // Called every frame from the first on; the second call comes after the first frame was
    // presented. The decode workers are idle then (the title's pictures are in) and stay out
    // of the way while the device opens: that can fork a D-Bus helper.
    // The effects the title preloaded load again on the device, one a frame after that.
    auto frames = std::make_shared<int>(0);
    vmq::Director::instance().scheduler().schedule(
        [frames](float) {
            vmq::AudioEngine& audio = vmq::AudioEngine::instance();
            ++*frames;
            if (*frames == 2) {
                PictureAhead::withoutWorkers([&audio] { audio.startDevice(false); });
            } else if (*frames > 2 && !audio.preloadPendingEffect()) {
                vmq::Director::instance().scheduler().unschedule(kSoundKey, nullptr);
            }
        },
        nullptr, 0, vmq::Scheduler::kRepeatForever, 0, kSoundKey);
}

void GameAppDelegate::setUpScreens() {
    if (screensSetUp_) return;
    screensSetUp_ = true;
    ArrivalGate::install();
    vmq::Director& director = vmq::Director::instance();
    director.setDesignResolution(540, 304, vmq::ResolutionPolicy::ShowAll);
    startPictures();
    if (plan_.finerPictures) PictureAhead::useFinerPicturesFor(director.viewport().scale);
}

double GameAppDelegate::prepareLaunch() {
    setUpScreens();
    // Every launch builds the title first, so its pictures are the ones to have ready.
    if (!launchPictures_) launchPictures_ = ScreenPictures::of(Screen::Title, 0);
    const std::vector<std::string>& pictures = *launchPictures_;
    if (launchPicturesReady_ >= pictures.size()) return 1.0;
    vmq::Director& director = vmq::Director::instance();
    (void)director.textureCache().addImage(pictures[launchPicturesReady_++]);
    // Each picture goes to the device in the piece that decoded it, not all in the first frame.
    if (vmq::Renderer* r = director.renderer()) director.textureCache().uploadAhead(*r, 1e9);
    return double(launchPicturesReady_) / double(pictures.size());
}

bool GameAppDelegate::applicationDidFinishLaunching() {
    setUpScreens();
    vmq::Director& director = vmq::Director::instance();

    if (ownLevel_) {
        if (!openOwnLevelOverTitle()) return false;
    } else if (plan_.level == 0) {
        director.runWithScene(startScene::createScene());
    } else {
        // The heart is spent before the level select reads the clock, so it shows what is left.
        prepareStart(plan_);
        if (!openLevelOverMenus(plan_)) return false;
    }
    // The interface's sounds wait in line behind the first screen's effects.
    uisound::preload();
    // The first screen's pictures go to the device now, before the first frame, not in it,
    // and so do the textures of the next screens' largest pictures, which no frame could make.
    if (vmq::Renderer* r = director.renderer()) {
        director.textureCache().uploadAhead(*r, 1e9);
        PictureAhead::reserveLargeAhead(*r);
    }
    if (plan_.soundAfterFirstFrame) openSoundAfterFirstFrame();
    PlatformHandler::getInstance()->initLoseAdHz();
    return true;
}
