/*
 * Delays opening a screen until its pictures can be found. A request either runs its callback at
 * once or is parked in the single waiting slot, and a scheduled check then looks again every frame
 * until the screen is ready, removes itself and runs the callback. The slot is shared without a
 * lock, so all of this has to stay on one thread.
 */
#include "app/ArrivalGate.h"

#include <string>
#include <utility>
#include <vector>

#include "app/ScreenPictures.h"
#include "core/OwnLevel.h"
#include "core/ScreenGate.h"
#include "engine/asset/AssetArrival.h"
#include "engine/asset/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace ArrivalGate {
namespace {

constexpr const char* kKey = "ArrivalGate.wait";

struct Waiting {
    ShownScreen shown;
    std::function<void()> open;
    bool active = false;
};

Waiting& pending() {
    static Waiting w;
    return w;
}

// The pictures of `shown` not there yet.
std::vector<std::string> missingFor(const ShownScreen& shown) {
    std::vector<std::string> missing;
    const vmq::FileUtils& files = vmq::FileUtils::instance();
    for (std::string& picture : ScreenPictures::of(shown.screen, shown.stage)) {
        if (!files.isFileExist(picture)) missing.push_back(std::move(picture));
    }
    return missing;
}

// Once nothing more can arrive, the answer is yes without looking at the files, so a picture that
// is missing for good cannot block its screen forever.
bool ready(const ShownScreen& shown) {
    return !vmq::assetArrival::stillArriving() || missingFor(shown).empty();
}

void check(float) {
    Waiting& w = pending();
    if (!w.active || !ready(w.shown)) return;
    vmq::Director::instance().scheduler().unschedule(kKey, nullptr);
    vmq::assetArrival::showWaiting(false);
    w.active = false;
    // The slot is freed and the callback moved out before it runs, because the callback may ask
    // for another screen through open(), which would be refused while the slot is active.
    std::function<void()> open = std::move(w.open);
    w.open = nullptr;
    vmq::logInfo("{} opens: its pictures have arrived", screenName(w.shown.screen));
    open();
}

}  // namespace

bool open(const ShownScreen& shown, std::function<void()> open) {
    Waiting& w = pending();
    // The new callback is dropped, not queued.
    if (w.active) return false;
    if (ready(shown)) {
        open();
        return true;
    }
    vmq::logInfo("{} waits for its pictures to arrive", screenName(shown.screen));
    w = Waiting{shown, std::move(open), true};
    vmq::assetArrival::showWaiting(true);
    vmq::Director::instance().scheduler().schedule(check, nullptr, 0,
                                                   vmq::Scheduler::kRepeatForever, 0, kKey);
    return false;
}

void install() {
    ScreenGate::install([](GatedScreen screen, int stage, std::function<void()> then) {
        if (screen == GatedScreen::LevelSelect)
            return open({Screen::LevelSelect, 0}, std::move(then));
        // A player's own level draws chapter 1's pictures.
        return open({Screen::Level, levelplay::isOwnLevel(stage) ? 1 : stage}, std::move(then));
    });
}

}  // namespace ArrivalGate
