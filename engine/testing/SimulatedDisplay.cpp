/*
 * Turns frame counts into director steps and draws, with the constant 1/hz_ as elapsed time.
 */
#include "engine/testing/SimulatedDisplay.h"

#include <cmath>

#include "engine/director/Director.h"

namespace vmq::testing {

int SimulatedDisplay::frame() {
    Director& d = Director::instance();
    const int due = steps_.advance(1 / hz_);
    for (int i = 0; i < due; ++i) d.step(static_cast<float>(steps_.step()));
    drawTime_ = d.drawTimeBetweenSteps(steps_.fraction());
    d.drawBetweenSteps(steps_.fraction());
    ++frames_;
    return due;
}

void SimulatedDisplay::run(double seconds) {
    // Rounding keeps a product such as 0.29 * 100, just under 29, from losing a frame.
    const auto n = std::lround(seconds * hz_);
    for (long i = 0; i < n; ++i) frame();
}

}  // namespace vmq::testing
