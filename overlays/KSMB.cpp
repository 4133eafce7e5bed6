/*
 * Builds the start panel with its lower edge on the top of the screen, then lets timed actions do
 * the rest. Board, words and digits all fall by the same move, which keeps the layout made up
 * there. The arm's longer sequence is the panel's clock: its last step calls close, which removes
 * the panel and reveals the player.
 */
#include "overlays/KSMB.h"

#include <fmt/format.h>

#include "core/OwnLevel.h"
#include "core/Pictures.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/director/Director.h"

namespace {

constexpr float kScale = 0.45f;
// Distance from the board's centre to the inner edge of each word, which leaves 40.5 points
// between them for the number.
constexpr float kWordGap = 20.25f;
constexpr float kDrop = 0.2f;

vmq::RefPtr<vmq::Sprite> digit(int d) {
    return framePicture(fmt::format("qzrt_ks_{}.png", d));
}

}  // namespace

vmq::RefPtr<KSMB> KSMB::create(vmq::Sprite* player, int stage) {
    auto panel = vmq::makeRef<KSMB>();
    if (!panel->setUp(player, stage)) return nullptr;
    return panel;
}

bool KSMB::setUp(vmq::Sprite* player, int stage) {
    if (!initWithColor({0, 0, 0, 110})) return false;
    player_ = player;
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    const vmq::Size visible = vmq::Director::instance().visibleSize();
    const float W = visible.width;
    const float H = visible.height;

    auto board = framePicture("qzrt_ks_mb_1.png");
    const float hb = board->getContentSize().height * kScale;
    board->setPosition(W / 2, H + hb / 2);
    addChild(board, 1);
    board_ = board;
    const vmq::Vec2 at = board->getPosition();

    auto left = framePicture("qzrt_ks_d_zi.png");
    left->setPosition(at.x - left->getContentSize().width * kScale / 2 - kWordGap, at.y - 6.75f);
    addChild(left, 2);
    auto right = framePicture("qzrt_ks_y_zi.png");
    right->setPosition(at.x + right->getContentSize().width * kScale / 2 + kWordGap, at.y);
    addChild(right, 2);

    std::vector<vmq::Sprite*> words{left, right};
    if (levelplay::isOwnLevel(stage)) {
        // A player's own level has no number: the words alone.
    } else if (stage <= 9) {
        auto d = digit(stage);
        d->setPosition(at.x, at.y - 4);
        addChild(d, 2);
        words.push_back(d);
    } else {
        // The two digits touch in the middle and leave equal gaps to the words.
        auto tens = digit(stage / 10);
        auto units = digit(stage % 10);
        const float L = left->getBoundingBox().maxX();
        const float R = right->getBoundingBox().minX();
        const float wt = tens->getContentSize().width * kScale;
        const float wu = units->getContentSize().width * kScale;
        // With 40.5 points between the words and digits 12 and 10 wide, gap is 9.25: the tens
        // digit covers L + 9.25 to L + 21.25 and the units digit starts right there.
        const float gap = ((R - L) - wt - wu) / 2;
        // Both digits stand on the words' baseline: a units digit a point higher than its
        // tens digit reads as a slip in the number.
        tens->setPosition(L + gap + wt / 2, at.y - 4);
        units->setPosition(R - gap - wu / 2, at.y - 4);
        addChild(tens, 2);
        addChild(units, 2);
        words.push_back(tens);
        words.push_back(units);
    }

    auto arm = framePicture("qzrt_ks_mb_2.png");
    // The corner anchor makes the arm turn about its lower-left end instead of its centre.
    arm->setAnchorPoint({0, 0});
    arm->setPosition(board->getBoundingBox().minX() + 5.4f, at.y + hb / 2 - 13.5f);
    addChild(arm, 0);
    arm_ = arm;

    // Takes the board's centre from H + hb / 2 to H / 2, the middle of the screen.
    const float D = hb / 2 + H / 2;
    const auto down = vmq::MoveBy::create(kDrop, vmq::Vec2(0, -D));
    board->runAction(down->clone());
    for (vmq::Sprite* w : words) {
        w->runAction(vmq::Sequence::create({down->clone(), vmq::DelayTime::create(0.2f)}));
    }
    // The steps add up to kLife: 0.2 + 0.2 + 0.15 + 0.15 + 0.5 = 1.2 s. kLife is not read here, so
    // change both together.
    arm->runAction(vmq::Sequence::create(
        {down->clone(), vmq::DelayTime::create(0.2f), vmq::RotateBy::create(0.15f, -50),
         vmq::RotateBy::create(0.15f, 50), vmq::DelayTime::create(0.5f),
         vmq::CallFunc::create([this] { close(); })}));
    return true;
}

void KSMB::close() {
    // Taken before the removal, which may destroy this panel and player_ with it; afterwards only
    // the local is used. It is null when the sprite is already gone.
    vmq::RefPtr<vmq::Sprite> player = player_.get();
    removeFromParent();
    if (player) player->setVisible(true);
}
