#include "core/Shake.h"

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

void Shake::update(float) {
    const float dx = fgRangeRand(-strengthX, strengthX);
    const float dy = fgRangeRand(-strengthY, strengthY);
    if (vmq::Node* t = getTarget()) t->setPosition(startX + dx, startY + dy);
}

void Shake::stop() {
    if (vmq::Node* t = getTarget()) t->setPosition(startX, startY);
    vmq::ActionInterval::stop();
}
