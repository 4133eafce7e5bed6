// The browser's frames: requestAnimationFrame through Emscripten, no Asyncify.
//
// Leaving main() for the browser's event loop is a JavaScript throw ("unwind"). It runs no
// destructors, so what the frames refer to on the stack stays, but on its way out every
// exception-catching call site resets the stack pointer to its own frame: the next call into
// the game from JavaScript (a frame, an input or audio callback) would then build its frames
// over the ones the loop still uses. So once main() has unwound, the stack pointer is put back
// below the frames to keep, for good.

#include <emscripten.h>
#include <emscripten/stack.h>

#include <cstdint>

#include "engine/backend/MainLoop.h"

// Runs right after main() has unwound, before the browser calls anything else in the game.
EM_JS(void, vmqKeepStackBelow, (uintptr_t sp), { addOnPostRun(function() { stackRestore(sp); }); });

// The page's loading screen follows the launch through these, when the page has them.
EM_JS(void, vmqShowLaunchProgress, (double part), {
    if (Module["vmqLaunchProgress"]) Module["vmqLaunchProgress"](part);
});
EM_JS(void, vmqShowFirstFrame, (), {
    if (Module["vmqFirstFrame"]) Module["vmqFirstFrame"]();
});

namespace vmq {
namespace {

// Room below the loop's caller for this file's own calls into Emscripten.
constexpr uintptr_t kStackMargin = 1024;

std::function<bool()>& currentFrame() {
    static std::function<bool()> frame;
    return frame;
}

void onAnimationFrame() {
    if (!currentFrame()()) emscripten_cancel_main_loop();
}

}  // namespace

void runMainLoop(std::function<bool()> frame) {
    currentFrame() = std::move(frame);
    vmqKeepStackBelow(emscripten_stack_get_current() - kStackMargin);
    // 0 fps: the display's own rate. Simulating an infinite loop leaves this call by unwinding
    // to the browser without returning to the caller.
    emscripten_set_main_loop(onAnimationFrame, 0, 1);
}

void waitWhileIdle() {}

void sleepBeforeNextFrame(double) {}

bool launchesOverFrames() {
    return true;
}

void showLaunchProgress(double part) {
    vmqShowLaunchProgress(part);
}

void showFirstFrame() {
    vmqShowFirstFrame();
}

}  // namespace vmq
