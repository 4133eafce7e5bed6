/*
 * Shows one picture, chosen by the platform's channel, and moves it by a distance handed in. The
 * bottom edge must be set before initMoveLong, which builds the picture from it at once.
 */
#include "menus/guanyulayer.h"

#include "core/CreateAndInit.h"
#include "engine/action/MoveBy.h"
#include "engine/director/Director.h"
#include "platform/PlatformHandler.h"

vmq::RefPtr<guanyulayer> guanyulayer::create() {
    return createAndInit<guanyulayer>();
}

const char* guanyulayer::pictureFor(const std::string& channel) {
    return channel == "play" ? "image/config/about2.png" : "image/config/about.png";
}

void guanyulayer::initbackGroundMinY(float y) {
    bgMinY = y;
}

void guanyulayer::initMoveLong(float distance) {
    moveLong = distance;
    initSpr();
    moveDown();
}

void guanyulayer::initSpr() {
    about = vmq::Sprite::create(pictureFor(PlatformHandler::getInstance()->getChannel()));
    about->setScale(0.45f);
    const float W = vmq::Director::instance().visibleSize().width;
    // The centre is raised by 0.55 / 2 of the height but the picture is drawn at 0.45: at height
    // 400 that is 110 against 90, leaving 20 free below.
    about->setPosition(W / 2, bgMinY + about->getContentSize().height * 0.55f / 2);
    addChild(about);
}

void guanyulayer::moveDown() {
    if (about) about->runAction(vmq::MoveBy::create(kSlideTime, {0, -moveLong}));
}

void guanyulayer::moveUp() {
    if (about) about->runAction(vmq::MoveBy::create(kSlideTime, {0, moveLong}));
}
