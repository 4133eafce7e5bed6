/*
 * Keeps one program-wide gate and hands each opening to it, or runs the opening at once when none
 * is installed.
 */
#include "core/ScreenGate.h"

#include <utility>

namespace ScreenGate {
namespace {

Gate& installed() {
    static Gate gate;
    return gate;
}

}  // namespace

void install(Gate gate) {
    installed() = std::move(gate);
}

bool open(GatedScreen screen, int stage, std::function<void()> open) {
    if (!installed()) {
        open();
        return true;
    }
    return installed()(screen, stage, std::move(open));
}

}  // namespace ScreenGate
