/*
 * Jitters a node around the position recorded at start. Each update sets the position from that
 * start plus a new offset, so offsets never add up, and stopping writes the recorded start back.
 */
#include "core/Shake.h"

#include <algorithm>

#include "core/RangeRand.h"
#include "engine/scene/Node.h"

vmq::RefPtr<Shake> Shake::create(float duration, float strength) {
    return create(duration, strength, strength);
}

vmq::RefPtr<Shake> Shake::create(float duration, float strengthX, float strengthY) {
    vmq::RefPtr<Shake> shake = vmq::makeRef<Shake>();
    if (!shake->initWithDuration(duration, strengthX, strengthY)) return nullptr;
    return shake;
}

bool Shake::initWithDuration(float duration, float sx, float sy) {
    if (!vmq::ActionInterval::initWithDuration(duration)) return false;
    strengthX = sx;
    strengthY = sy;
    return true;
}

vmq::RefPtr<vmq::Action> Shake::clone() const {
    return create(getDuration(), strengthX, strengthY);
}

vmq::RefPtr<vmq::Action> Shake::reverse() const {
    return create(getDuration(), -strengthX, -strengthY);
}

void Shake::startWithTarget(vmq::Node* target) {
    vmq::ActionInterval::startWithTarget(target);
    startX = target->getPosition().x;
    startY = target->getPosition().y;
}

namespace {

/// `start` + `offset`, the offset turned the other way when it would leave [lo, hi], then held
/// within it; free when lo > hi.
float within(float start, float offset, float lo, float hi) {
    // Tested first because std::clamp is undefined when lo is above hi.
    if (lo > hi) return start + offset;
    float p = start + offset;
    // With start 10, offset -5 and range 8..20, 5 is too low, so the result is 15; with range
    // 8..12 that 15 is then held at 12.
    if (p < lo || p > hi) p = start - offset;
    return std::clamp(p, lo, hi);
}

}  // namespace

void Shake::update(float) {
    // Both draws come before the target and limit checks, so every update takes the same two draws
    // whichever path follows.
    const float dx = fgRangeRand(-strengthX, strengthX);
    const float dy = fgRangeRand(-strengthY, strengthY);
    vmq::Node* t = getTarget();
    if (!t) return;
    if (!limited) {
        t->setPosition(startX + dx, startY + dy);
        return;
    }
    t->setPosition(within(startX, dx, minPosition.x, maxPosition.x),
                   within(startY, dy, minPosition.y, maxPosition.y));
}

void Shake::stop() {
    if (vmq::Node* t = getTarget()) t->setPosition(startX, startY);
    vmq::ActionInterval::stop();
}
