/*
 * Builds a panel from separate sprites, placing later pieces from the bounds of earlier ones, so
 * the order inside init matters. There is no common parent for the frame alone: moveFrame gives
 * each piece the same offset, and the two tab layers get that distance in `slide` and move
 * themselves. After init, control comes from two places, the panel's touch listener, which
 * switches tabs, and the close button, which sends everything back up and ends with the panel's
 * removal.
 */
#include "menus/configLayer.h"

#include <vector>

#include "core/CreateAndInit.h"
#include "core/Pictures.h"
#include "core/PressGate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/director/Director.h"

namespace {

constexpr float kScale = 0.45f;

}  // namespace

vmq::RefPtr<configLayer> configLayer::create() {
    return createAndInit<configLayer>();
}

bool configLayer::init() {
    if (!initWithColor({0, 0, 0, 110})) return false;
    vmq::SpriteFrameCache& frames = vmq::SpriteFrameCache::instance();
    // Both atlases go into the cache before any sprite is made, because the close button and the
    // tab pictures are looked up by frame name.
    frames.addSpriteFramesWithFile("res/image/config/QZRT_XM_SZMB.plist");
    frames.addSpriteFramesWithFile("res/image/stage/QZRT_XM_GG.plist");
    const vmq::Size vs = vmq::Director::instance().visibleSize();
    const float W = vs.width;
    const float H = vs.height;

    frameBody = vmq::Sprite::create("res/db_1.png");
    frameBody->setScale(kScale);
    frameHeader = vmq::Sprite::create("res/db_1_1.png");
    frameHeader->setScale(kScale);
    const float bodyH = frameBody->getContentSize().height;
    const float headerH = frameHeader->getContentSize().height;
    // Half the height left over beside header and body. With H 320, header 100 and body 400 it is
    // (320 - 45 - 172) / 2 = 51.5, which puts the body's centre at 320 - 34.76 + 86 = 371.24. This
    // is the starting place; the slide of 90 + 160 = 250 then brings it to 121.24.
    const float g = (H - headerH * kScale - bodyH * 0.43f) / 2;
    frameBody->setPosition(W / 2, H - g * 1.5f * kScale + bodyH * 0.43f / 2);
    addChild(frameBody, 0);
    frameHeader->setPosition(W / 2, frameBody->getBoundingBox().maxY() + headerH * kScale / 2);
    addChild(frameHeader, 1);
    frameTitle = framePicture("sz_zi.png");
    frameTitle->setPosition(
        frameHeader->getPosition().x,
        frameHeader->getBoundingBox().maxY() - frameTitle->getContentSize().height * kScale + 4.5f);
    addChild(frameTitle, 2);

    auto closeFrame = [] { return vmq::Sprite::createWithSpriteFrameName("tc_an.png"); };
    closeButton = vmq::MenuItemSprite::create(closeFrame(), closeFrame(),
                                              [this](vmq::Ref* item) { CloseCallback(item); });
    closeButton->setAnchorPoint({0.8f, 0.8f});
    closeButton->setScale(kScale);
    const vmq::Rect header = frameHeader->getBoundingBox();
    closeButton->setPosition(header.maxX(), header.maxY());
    closeMenu = vmq::Menu::create({closeButton});
    closeMenu->setPosition(0, 0);
    addChild(closeMenu, 3);

    optionsTab = framePicture("sz_dx_db.png");
    aboutTab = framePicture("sz_wdx_db.png");
    const vmq::Rect body = frameBody->getBoundingBox();
    const float tabW = optionsTab->getContentSize().width * kScale;
    const float tabH = optionsTab->getContentSize().height * kScale;
    // Shares the free width between three gaps. A body 300 wide with tabs of 90 gives 40, so the
    // tab centres lie 40 + 45 + 2.25 = 87.25 in from either side; the 2.25 makes the middle gap
    // 4.5 narrower.
    const float s = (body.size.width - 2 * tabW) / 3;
    const float tabY = frameTitle->getBoundingBox().minY() - 4.5f - tabH / 2;
    optionsTab->setPosition(body.minX() + 2.25f + s + tabW / 2, tabY);
    aboutTab->setPosition(body.maxX() - 2.25f - s - tabW / 2, tabY);
    addChild(optionsTab, 3);
    addChild(aboutTab, 3);
    optionsTabText = framePicture("sz_dx_xx_zi.png");
    optionsTabText->setPosition(optionsTab->getPosition());
    addChild(optionsTabText, 4);
    aboutTabText = framePicture("sz_wdx_gy_zi.png");
    aboutTabText->setPosition(aboutTab->getPosition());
    addChild(aboutTabText, 4);
    tabDivider = framePicture("sz_jgx.png");
    tabDivider->setPosition(frameBody->getPosition().x, optionsTab->getBoundingBox().minY());
    addChild(tabDivider, 3);

    // Must be set before the tabs are built, as both are handed it. They also read the body's
    // bottom edge at its starting place, so moveDown comes after them.
    slide = bodyH * kScale / 2 + H / 2;
    initXXLayer();
    initGYLayer();
    moveDown();

    touches_ = vmq::EventListenerTouchOneByOne::create();
    touches_->setSwallowTouches(true);
    touches_->onTouchBegan = [this](const vmq::Touch& t) {
        switchTabAt(t.location());
        return true;  // nothing under the panel gets touches
    };
    addTouchListener(touches_);
    return true;
}

void configLayer::initXXLayer() {
    optionsLayer = xuanxianLayer::create();
    // A tab that cannot be built leaves its pointer null and the panel still opens; later uses of
    // either tab test for that.
    if (!optionsLayer) return;
    optionsLayer->setPosition(0, 0);
    optionsLayer->initbgMinY(frameBody->getBoundingBox().minY());
    optionsLayer->initmoveLong(slide);
    addChild(optionsLayer, 5);
    optionsLayer->initmusicEffect();
}

void configLayer::initGYLayer() {
    aboutLayer = guanyulayer::create();
    if (!aboutLayer) return;
    aboutLayer->setPosition(0, 0);
    aboutLayer->initbackGroundMinY(frameBody->getBoundingBox().minY());
    aboutLayer->initMoveLong(slide);
    addChild(aboutLayer, 5);
    // Hidden because the options tab is the selected one at first. It has slid in all the same, so
    // switching only has to show it.
    aboutLayer->setVisible(false);
}

void configLayer::moveFrame(float dy, bool thenRemove) {
    const std::vector<vmq::Node*> parts{frameBody.get(),    frameHeader.get(),    frameTitle.get(),
                                        optionsTab.get(),   optionsTabText.get(), aboutTab.get(),
                                        aboutTabText.get(), tabDivider.get()};
    for (vmq::Node* n : parts) n->runAction(vmq::MoveBy::create(kSlideTime, {0, dy}));
    if (!thenRemove) {
        closeMenu->runAction(vmq::MoveBy::create(kSlideTime, {0, dy}));
        return;
    }
    // The removal hangs on the close menu's action, which lasts as long as the other pieces'
    // slides, so the panel goes when they have arrived and not before.
    closeMenu->runAction(
        vmq::Sequence::create({vmq::MoveBy::create(kSlideTime, {0, dy}),
                               vmq::CallFunc::create([this] { removeFromParent(); })}));
}

void configLayer::moveDown() {
    moveFrame(-slide, false);
}

void configLayer::moveup() {
    moveFrame(slide, true);
}

void configLayer::CloseCallback(vmq::Ref*) {
    // The tab layers are not among moveFrame's parts and have to be sent up separately, in the
    // same step as the frame.
    const bool pressed = PressGate::bounce(closeButton, [this] {
        moveup();
        if (optionsLayer) optionsLayer->moveUp();
        if (aboutLayer) aboutLayer->moveUp();
    });
    if (pressed) closeButton->setEnabled(false);  // one close per panel
}

void configLayer::switchTabAt(vmq::Vec2 p) {
    // Testing the flag together with the box makes a touch on the current tab do nothing. The
    // point is compared unconverted with boxes in the panel's coordinates, which agrees while the
    // panel stands at (0, 0).
    if (optionsSelected && aboutTab->getBoundingBox().containsPoint(p)) {
        optionsSelected = false;
        optionsTab->setSpriteFrame("sz_wdx_db.png");
        optionsTabText->setSpriteFrame("sz_wdx_xx_zi.png");
        aboutTab->setSpriteFrame("sz_dx_db.png");
        aboutTabText->setSpriteFrame("sz_dx_gy_zi.png");
        if (optionsLayer) {
            optionsLayer->setVisible(false);
            // The options layer's listener goes and comes back with its visibility, so its
            // switches do not react while the about tab covers their place.
            optionsLayer->removeListener();
        }
        if (aboutLayer) aboutLayer->setVisible(true);
    } else if (!optionsSelected && optionsTab->getBoundingBox().containsPoint(p)) {
        optionsSelected = true;
        optionsTab->setSpriteFrame("sz_dx_db.png");
        optionsTabText->setSpriteFrame("sz_dx_xx_zi.png");
        aboutTab->setSpriteFrame("sz_wdx_db.png");
        aboutTabText->setSpriteFrame("sz_wdx_gy_zi.png");
        if (optionsLayer) {
            optionsLayer->setVisible(true);
            optionsLayer->initEventListener();
        }
        if (aboutLayer) aboutLayer->setVisible(false);
    }
}
