/*
 * Slides a panel's listed nodes together and runs a follow-up step on one of them, the carrier.
 * Nodes are added first, then the board is shown once and closed once, a order tracked by the trip
 * state. The button claim is a separate flag that the panel itself takes and gives back; neither
 * sliding nor pressing looks at it.
 */
#include "core/SlidingBoard.h"

#include <cassert>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/Sequence.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"

void SlidingBoard::add(vmq::Node* node) {
    if (node) nodes_.push_back(node);
}

void SlidingBoard::moveAll(float dy, float seconds, vmq::Node* carrier,
                           const std::vector<vmq::RefPtr<vmq::Action>>& after) {
    // Serves only as a template: a running action belongs to one target, so every node gets its
    // own clone.
    const auto move = vmq::MoveBy::create(seconds, vmq::Vec2(0, dy));
    for (vmq::Node* n : nodes_) {
        // The follow-up steps sit in a sequence behind the carrier's move, so they start when its
        // slide ends. If the carrier is not among the nodes, the board still slides but the steps
        // never run.
        if (n == carrier && !after.empty()) {
            std::vector<vmq::RefPtr<vmq::Action>> steps{move->clone()};
            for (auto& a : after) steps.push_back(a);
            n->runAction(vmq::Sequence::create(steps));
        } else {
            n->runAction(move->clone());
        }
    }
}

void SlidingBoard::show(float dy, float seconds, vmq::Node* carrier, std::function<void()> then) {
    // A second show would slide the board past its place.
    assert(trip_ == Trip::Waiting);
    trip_ = Trip::Shown;
    std::vector<vmq::RefPtr<vmq::Action>> after;
    if (then) after.push_back(vmq::CallFunc::create(std::move(then)));
    moveAll(dy, seconds, carrier, after);
}

void SlidingBoard::close(float dy, float seconds, vmq::Node* carrier, float wait,
                         std::function<void()> then) {
    // Closing twice would run the step after it twice (two pops of the scene, say).
    assert(trip_ == Trip::Shown);
    trip_ = Trip::Closed;
    std::vector<vmq::RefPtr<vmq::Action>> after;
    // The wait goes in before the callback: with 0.15 s of sliding and a wait of 0.1, `then` runs
    // about 0.25 s after the call.
    if (wait > 0) after.push_back(vmq::DelayTime::create(wait));
    if (then) after.push_back(vmq::CallFunc::create(std::move(then)));
    moveAll(dy, seconds, carrier, after);
}

bool SlidingBoard::press(vmq::Node* item, std::function<void()> action) {
    return PressGate::bounce(item, std::move(action));
}

namespace {

vmq::RefPtr<vmq::MenuItemSprite> scaledButton(const vmq::RefPtr<vmq::Sprite>& normal,
                                              const vmq::RefPtr<vmq::Sprite>& selected,
                                              vmq::MenuItem::Callback callback) {
    auto item = vmq::MenuItemSprite::create(normal, selected, std::move(callback));
    if (item) item->setScale(SlidingBoard::kScale);
    return item;
}

}  // namespace

vmq::RefPtr<vmq::MenuItemSprite> SlidingBoard::frameButton(const std::string& frame,
                                                           vmq::MenuItem::Callback callback) {
    // Two separate sprites of one frame, because a node can have only one parent and the item
    // takes both.
    return scaledButton(vmq::Sprite::createWithSpriteFrameName(frame),
                        vmq::Sprite::createWithSpriteFrameName(frame), std::move(callback));
}

vmq::RefPtr<vmq::MenuItemSprite> SlidingBoard::fileButton(const std::string& path,
                                                          vmq::MenuItem::Callback callback) {
    return scaledButton(vmq::Sprite::create(path), vmq::Sprite::create(path), std::move(callback));
}

void SlidingBoard::blockTouches(vmq::Node* panel) {
    auto listener = vmq::EventListenerTouchOneByOne::create();
    // Swallowing affects only touches the listener has claimed, so the callback below must return
    // true for every one.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](const vmq::Touch&) { return true; };
    panel->addTouchListener(listener);
}

void SlidingBoard::release() {
    // Only the action that claimed the buttons gives them back.
    assert(claimed_);
    claimed_ = false;
}

bool SlidingBoard::claim() {
    // A refused claim changes nothing; the first claimant keeps the buttons until release().
    if (claimed_) return false;
    claimed_ = true;
    return true;
}
