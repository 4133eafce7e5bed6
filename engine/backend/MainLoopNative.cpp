#include <SDL.h>

#include "engine/backend/MainLoop.h"

namespace vmq {

// NOLINTNEXTLINE(performance-unnecessary-value-param): the browser's loop keeps its own copy
void runMainLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

void waitWhileIdle() {
    SDL_WaitEventTimeout(nullptr, 100);
}

void sleepBeforeNextFrame(double seconds) {
    if (seconds <= 0) return;
    // Whole milliseconds, rounded down: waking a little early only costs a short frame.
    const auto ms = static_cast<Uint32>(seconds * 1000);
    if (ms > 0) SDL_Delay(ms);
}

bool launchesOverFrames() {
    return false;
}

void showLaunchProgress(double) {}

void showFirstFrame() {}

}  // namespace vmq
