/*
 * Plays a sound and runs a short tint and movement on a button or counter. Each action carries
 * kFeedbackTag, and a node that has one running gets no second: the refusal reads the colour to
 * restore at its start, and would otherwise take the feedback red for the node's own. The last
 * step of each sequence sets the colour again.
 */
#include "stamina/RoseFeedback.h"

#include "core/UiSound.h"
#include "engine/action/CallFunc.h"
#include "engine/action/MoveBy.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/Sequence.h"

namespace rosefeedback {

namespace {

/// A button draws through its pictures (children): the colour goes to every node of it.
void tint(vmq::Node* node, vmq::Color3B colour) {
    node->setColor(colour);
    for (vmq::Node* child : node->children()) tint(child, colour);
}

/// Marks `node` as showing feedback, so a second one does not stack on it.
constexpr int kFeedbackTag = 0x7e57;

}  // namespace

vmq::Node* counterIn(vmq::Node* root) {
    return root ? root->findChildByNameRecursive(kCounterName) : nullptr;
}

void tooFewRoses(vmq::Node* button, vmq::Node* counter) {
    // Played before the tag checks, so a repeated press is heard even while the shake still runs.
    uisound::play(UiSound::Refusal);
    if (counter && !counter->getActionByTag(kFeedbackTag)) {
        const vmq::Color3B was = counter->getColor();
        tint(counter, kRefused);
        vmq::RefPtr<vmq::ScaleBy> grow = vmq::ScaleBy::create(0.08f, 1.25f);
        // Growing by 1.25 and back, twice, takes 4 * 0.08 = 0.32 s and ends at the scale it began
        // with.
        vmq::RefPtr<vmq::Action> flash =
            vmq::Sequence::create({grow, grow->reverse(), grow->clone(), grow->reverse(),
                                   vmq::CallFunc::create([counter, was] { tint(counter, was); })});
        flash->setTag(kFeedbackTag);
        counter->runAction(flash);
    }
    if (!button || button->getActionByTag(kFeedbackTag)) return;
    const vmq::Color3B shown = button->getColor();  // greyed when it cannot be paid for
    tint(button, kRefused);
    auto step = [](float dx) { return vmq::MoveBy::create(0.04f, vmq::Vec2(dx, 0)); };
    // The steps add up to 0, so the button ends where it stood.
    vmq::RefPtr<vmq::Action> shake =
        vmq::Sequence::create({step(4), step(-8), step(8), step(-8), step(8), step(-4),
                               vmq::CallFunc::create([button, shown] { tint(button, shown); })});
    shake->setTag(kFeedbackTag);
    button->runAction(shake);
}

void bought(vmq::Node* button) {
    uisound::play(UiSound::Purchase);
    if (!button || button->getActionByTag(kFeedbackTag)) return;
    tint(button, kConfirmed);
    vmq::RefPtr<vmq::ScaleBy> grow = vmq::ScaleBy::create(0.1f, 1.12f);
    vmq::RefPtr<vmq::Action> pop = vmq::Sequence::create(
        {grow, grow->reverse(), vmq::CallFunc::create([button] { tint(button, kPlain); })});
    pop->setTag(kFeedbackTag);
    button->runAction(pop);
}

// Sets a lasting colour without an action. tooFewRoses() reads it as `shown`, so a greyed button
// is grey again after its shake.
void showAffordable(vmq::Node* button, bool affordable) {
    if (button) tint(button, affordable ? kPlain : kUnaffordable);
}

}  // namespace rosefeedback
