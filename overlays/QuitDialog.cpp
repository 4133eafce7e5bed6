#include "overlays/QuitDialog.h"

#include <algorithm>

#include "engine/asset/SpriteFrameCache.h"
#include "engine/director/Director.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kName = "quitDialog";
/// The icons beside the two answers: the level panels' home and continue pictures.
constexpr const char* kQuitIcon = "image/stage/btn_home.png";
constexpr const char* kKeepSheet = "res/image/Pause/QZRT_XM_ZTMB.plist";
constexpr const char* kKeepIcon = "zt_jx_an.png";

// The board in the panels' colours: a dark brown frame around a cream face.
constexpr vmq::Color4B kFrame{61, 41, 29, 255};
constexpr vmq::Color4B kFace{255, 245, 225, 255};
constexpr vmq::Color4B kQuitColour{214, 84, 84, 255};
constexpr vmq::Color4B kKeepColour{94, 178, 92, 255};
constexpr vmq::Size kBoard{340, 130};
constexpr vmq::Size kButton{150, 40};
constexpr float kBorder = 4;
constexpr float kIconHeight = 26;
constexpr float kMargin = 5;

/// The dialog's text scale, or smaller so that `text` fits in `width`.
float scaleToFit(const char* text, float width) {
    const vmq::RefPtr<vmq::Label> probe =
        vmq::Label::createWithBMFont(QuitDialog::kFont, text, vmq::TextHAlignment::Center);
    const float natural = probe ? probe->getContentSize().width : 0;
    const float scale = QuitDialog::kTextScale;
    return natural * scale > width ? width / natural : scale;
}

constexpr float kTextLeft = kIconHeight * 1.2f + kMargin;  ///< answers: right of the icon

}  // namespace

QuitDialog* QuitDialog::showing() {
    vmq::Scene* scene = vmq::Director::instance().runningScene();
    return scene ? dynamic_cast<QuitDialog*>(scene->getChildByName(kName)) : nullptr;
}

QuitDialog* QuitDialog::toggle(std::function<void()> quit) {
    if (QuitDialog* open = showing()) {
        open->keepPlaying();
        return nullptr;
    }
    vmq::Scene* scene = vmq::Director::instance().runningScene();
    vmq::RefPtr<QuitDialog> dialog = vmq::makeRef<QuitDialog>();
    if (!scene || !dialog->init()) {
        if (quit) quit();
        return nullptr;
    }
    dialog->quit_ = std::move(quit);
    dialog->setName(kName);
    scene->addChild(dialog, kZ);
    return dialog.get();
}

bool QuitDialog::init() {
    if (!initWithColor({0, 0, 0, 150})) return false;
    vmq::Director& director = vmq::Director::instance();
    const vmq::Size vs = director.visibleSize();
    const vmq::Vec2 o = director.visibleOrigin();

    board = vmq::LayerColor::create(kFrame, kBoard.width, kBoard.height);
    board->setPosition(o.x + (vs.width - kBoard.width) / 2, o.y + (vs.height - kBoard.height) / 2);
    addChild(board);
    auto face =
        vmq::LayerColor::create(kFace, kBoard.width - 2 * kBorder, kBoard.height - 2 * kBorder);
    face->setPosition(kBorder, kBorder);
    board->addChild(face);

    title = vmq::Label::createWithBMFont(kFont, kTitle, vmq::TextHAlignment::Center);
    title->setScale(scaleToFit(kTitle, kBoard.width - 2 * (kBorder + kMargin)));
    title->setPosition(kBoard.width / 2, kBoard.height * 0.72f);
    board->addChild(title);

    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile(kKeepSheet);
    keepButton = button(kKeepPlaying, kKeepIcon, kKeepColour, &QuitDialog::keepPlaying);
    quitButton = button(kQuit, kQuitIcon, kQuitColour, &QuitDialog::quit);
    const float gap = (kBoard.width - 2 * kButton.width) / 3;
    const float y = kBoard.height * 0.3f;
    keepButton->setPosition(gap + kButton.width / 2, y);
    quitButton->setPosition(2 * gap + kButton.width * 1.5f, y);
    // The menu is laid out in board points: it sits on the board, not on the screen.
    vmq::RefPtr<vmq::Menu> menu = vmq::Menu::create({keepButton, quitButton});
    menu->setPosition(0, 0);
    board->addChild(menu, 1);

    // Nothing under the dialog hears a touch while it shows; its own menu, above, still does.
    auto blocker = vmq::EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](const vmq::Touch&) { return true; };
    addTouchListener(blocker);

    wasPaused_ = director.isPaused();
    director.pause();
    return true;
}

vmq::RefPtr<vmq::MenuItemSprite> QuitDialog::button(const char* text, const char* icon,
                                                    vmq::Color4B colour,
                                                    void (QuitDialog::*act)()) {
    auto picture = [&] {
        vmq::RefPtr<vmq::LayerColor> face =
            vmq::LayerColor::create(colour, kButton.width, kButton.height);
        // A sheet frame when one is cached under the name, else a picture file.
        vmq::RefPtr<vmq::Sprite> mark = vmq::SpriteFrameCache::instance().getSpriteFrame(icon)
                                            ? vmq::Sprite::createWithSpriteFrameName(icon)
                                            : vmq::Sprite::create(icon);
        if (mark && mark->getContentSize().height > 0) {
            mark->setScale(kIconHeight / mark->getContentSize().height);
            mark->setPosition(kIconHeight * 0.7f, kButton.height / 2);
            face->addChild(mark);
        }
        vmq::RefPtr<vmq::Label> label =
            vmq::Label::createWithBMFont(kFont, text, vmq::TextHAlignment::Center);
        // Both answers at one size: the one the longer needs to fit right of its icon.
        const float room = kButton.width - kTextLeft - kMargin;
        label->setScale(std::min(scaleToFit(kKeepPlaying, room), scaleToFit(kQuit, room)));
        label->setPosition((kTextLeft + kButton.width - kMargin) / 2, kButton.height / 2);
        face->addChild(label);
        return face;
    };
    vmq::RefPtr<vmq::LayerColor> normal = picture();
    vmq::RefPtr<vmq::LayerColor> pressed = picture();
    pressed->setOpacity(200);
    return vmq::MenuItemSprite::create(normal, pressed, [this, act](vmq::Ref*) { (this->*act)(); });
}

void QuitDialog::keepPlaying() {
    if (closed_) return;
    closed_ = true;
    if (!wasPaused_) vmq::Director::instance().resume();
    removeFromParent();
}

void QuitDialog::quit() {
    if (closed_) return;
    if (quit_) quit_();
}
