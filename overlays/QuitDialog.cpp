#include "overlays/QuitDialog.h"

#include <algorithm>

#include "core/UiSound.h"
#include "engine/director/Director.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kName = "quitDialog";
/// The board and the two answers, in the panels' look; each answer's icon is in its picture:
/// an open door for leaving (the house means the level select everywhere else), the continue
/// arrow for playing on.
constexpr const char* kBoardPicture = "image/quit/board.png";
constexpr const char* kQuitPicture = "image/quit/btn_quit.png";
constexpr const char* kKeepPicture = "image/quit/btn_keep.png";

constexpr vmq::Size kBoard{340, 130};
constexpr vmq::Size kButton{140, 40};
/// The board picture's frame is about 8 points wide at the sides and top.
constexpr float kFrame = 10;
/// The answer pictures keep their icon in the left 36 points; the words keep 12 points from
/// the icon and from the pill's right end.
constexpr float kTextLeft = 36 + 12;
constexpr float kMargin = 12;

/// The dialog's text scale, or smaller so that `text` fits in `width`.
float scaleToFit(const char* text, float width) {
    const vmq::RefPtr<vmq::Label> probe =
        vmq::Label::createWithBMFont(QuitDialog::kFont, text, vmq::TextHAlignment::Center);
    const float natural = probe ? probe->getContentSize().width : 0;
    const float scale = QuitDialog::kTextScale;
    return natural * scale > width ? width / natural : scale;
}

/// `file` stretched over `size` points with its lower-left corner at the origin; null when
/// the picture is missing (the node then shows nothing, and the dialog still works).
vmq::RefPtr<vmq::Sprite> pictureOver(const char* file, vmq::Size size) {
    vmq::RefPtr<vmq::Sprite> s = vmq::Sprite::create(file);
    if (!s || s->getContentSize().width <= 0 || s->getContentSize().height <= 0) return nullptr;
    s->setScale(size.width / s->getContentSize().width, size.height / s->getContentSize().height);
    s->setPosition(size.width / 2, size.height / 2);
    return s;
}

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

    board = vmq::Node::create();
    board->setContentSize(kBoard);
    board->setPosition(o.x + (vs.width - kBoard.width) / 2, o.y + (vs.height - kBoard.height) / 2);
    addChild(board);
    if (vmq::RefPtr<vmq::Sprite> face = pictureOver(kBoardPicture, kBoard)) board->addChild(face);

    title = vmq::Label::createWithBMFont(kFont, kTitle, vmq::TextHAlignment::Center);
    title->setScale(scaleToFit(kTitle, kBoard.width - 2 * (kFrame + kMargin)));
    title->setPosition(kBoard.width / 2, kBoard.height * 0.72f);
    board->addChild(title);

    keepButton = button(kKeepPlaying, kKeepPicture, &QuitDialog::keepPlaying);
    quitButton = button(kQuit, kQuitPicture, &QuitDialog::quit);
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

vmq::RefPtr<vmq::MenuItemSprite> QuitDialog::button(const char* text, const char* picture,
                                                    void (QuitDialog::*act)()) {
    auto face = [&] {
        vmq::RefPtr<vmq::Node> node = vmq::Node::create();
        node->setContentSize(kButton);
        if (vmq::RefPtr<vmq::Sprite> pill = pictureOver(picture, kButton)) node->addChild(pill);
        vmq::RefPtr<vmq::Label> label =
            vmq::Label::createWithBMFont(kFont, text, vmq::TextHAlignment::Center);
        // Both answers at one size, the one the longer needs, each centred in the room right
        // of its icon.
        const float room = kButton.width - kTextLeft - kMargin;
        label->setScale(std::min(scaleToFit(kKeepPlaying, room), scaleToFit(kQuit, room)));
        label->setPosition((kTextLeft + kButton.width - kMargin) / 2, kButton.height / 2);
        node->addChild(label);
        return node;
    };
    vmq::RefPtr<vmq::Node> normal = face();
    vmq::RefPtr<vmq::Node> pressed = face();
    pressed->setOpacity(200);
    pressed->setCascadeOpacityEnabled(true);
    return vmq::MenuItemSprite::create(normal, pressed, [this, act](vmq::Ref*) {
        uisound::play(UiSound::Button);
        (this->*act)();
    });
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
