#include "core/PressGate.h"

#include <memory>

#include "core/UiSound.h"
#include "engine/action/CallFunc.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace {

struct InFlight {
    /// The pressed control; a control cleaned up before its action ran holds nothing.
    vmq::Weak<vmq::Node> control;
    /// Lives as long as the press's action: dropped with it when the control's actions stop.
    std::weak_ptr<bool> action;
};

InFlight& inFlight() {
    static InFlight press;
    return press;
}

const vmq::Node* sceneOf(const vmq::Node* node) {
    while (node && node->getParent()) node = node->getParent();
    return node;
}

}  // namespace

bool PressGate::busy() {
    const InFlight& press = inFlight();
    const vmq::Node* control = press.control.get();
    // A control whose screen was popped or which was removed is cleaned up: its actions are
    // stopped and will never run, so it no longer holds the gate.
    return !press.action.expired() && control && control->isActiveForEvents();
}

bool PressGate::accepts(const vmq::Node* control) {
    if (!control || busy()) return false;
    return sceneOf(control) == vmq::Director::instance().runningScene();
}

bool PressGate::press(vmq::Node* control, std::vector<vmq::RefPtr<vmq::Action>> feedback,
                      std::function<void()> act) {
    if (!accepts(control)) return false;
    uisound::play(UiSound::Button);
    auto token = std::make_shared<bool>(true);
    inFlight() = InFlight{control, token};
    feedback.push_back(vmq::CallFunc::create([token, act = std::move(act)]() mutable {
        // Freed before acting, so what the action opens takes presses at once.
        inFlight() = InFlight{};
        if (act) act();
    }));
    control->runAction(vmq::Sequence::create(feedback));
    return true;
}

bool PressGate::bounce(vmq::Node* control, std::function<void()> act) {
    if (!control) return false;
    vmq::RefPtr<vmq::ScaleBy> shrink = vmq::ScaleBy::create(kBounceHalf, kBounceScale);
    std::vector<vmq::RefPtr<vmq::Action>> feedback{shrink, shrink->reverse()};
    if (!act) {
        uisound::play(UiSound::Button);
        control->runAction(vmq::Sequence::create(feedback));
        return true;
    }
    return press(control, std::move(feedback), std::move(act));
}

void PressGate::reset() {
    inFlight() = InFlight{};
}
