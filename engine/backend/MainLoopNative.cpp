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

}  // namespace vmq
