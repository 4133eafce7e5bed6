#include <SDL.h>

#include "engine/backend/MainLoop.h"

namespace vmq {

void runMainLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

void waitWhileIdle() {
    SDL_WaitEventTimeout(nullptr, 100);
}

}  // namespace vmq
