/*
 * Sets up the title screen in init, then runs on three inputs: a check each frame, touches and
 * released keys. Touches go to pressAt, which finds the button hit and hands its action to
 * PressGate; the action then pushes a scene, opens a panel over the title or calls the host. The
 * frame check keeps the extreme button's picture and the animated figure in step with the save
 * store. The mode flag in the store is written before a level select or level is built, so the new
 * screen can read it.
 */
#include "menus/startScene.h"

#include <string>
#include <vector>

#include "core/CreateAndInit.h"
#include "core/Music.h"
#include "core/Pictures.h"
#include "core/PressGate.h"
#include "core/SaveStore.h"
#include "core/SavedKeys.h"
#include "core/SceneNavigator.h"
#include "core/ScreenGate.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleBy.h"
#include "engine/action/Sequence.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "menus/configLayer.h"
#include "menus/jiesuoLayer.h"
#include "menus/selectScene.h"
#include "menus/shopLayer.h"
#include "platform/JniUtil.h"
#include "platform/PlatformHandler.h"

namespace sk = savedkey;

namespace {

constexpr float kButtonScale = 0.45f;
/// Panels opened over the title draw above all of its own children, the figure included: the
/// figure may first be built while a panel is open (character 1 chosen in the shop).
constexpr int kPanelZ = 1;
constexpr float kFigureScale = 0.3f;
constexpr int kFigureFrames = 18;
// With all 18 frames found, one cycle of the figure lasts 18 × 0.25 = 4.5 s.
constexpr float kFigureFrameTime = 0.25f;

constexpr const char* kExtremeOpen = "image/start/btnMode2.png";
constexpr const char* kExtremeLocked = "image/start/btnMode2Lock.png";

/// Breathes first vertically, then horizontally, 1.6 s a cycle, forever.
vmq::RefPtr<vmq::Action> breathing() {
    // ScaleBy multiplies the node's current scale, so a button at 0.45 stretches to 0.4725, and
    // each reverse brings it back before the next step. The loop therefore does not drift.
    vmq::RefPtr<vmq::ScaleBy> tall = vmq::ScaleBy::create(0.4f, 1.0f, 1.05f);
    vmq::RefPtr<vmq::ScaleBy> wide = vmq::ScaleBy::create(0.4f, 1.05f, 1.0f);
    return vmq::RepeatForever::create(
        vmq::Sequence::create({tall, tall->reverse(), wide, wide->reverse()}));
}

// Asks the host a yes/no question. For "gameMore" the argument is the bare pair "key":"gameMore",
// quotes included and without braces. The key is not escaped, so it must not contain quotes
// itself.
bool hostSays(const char* key) {
    return JniUtil::callStaticBooleanMethod("isOpen", std::string("\"key\":\"") + key + "\"");
}

}  // namespace

vmq::RefPtr<vmq::Scene> startScene::createScene() {
    vmq::RefPtr<vmq::Scene> scene = vmq::Scene::create();
    // When the layer cannot be built the scene is still returned, just empty, so a caller cannot
    // tell the failure from a null result.
    if (vmq::RefPtr<startScene> layer = create()) scene->addChild(layer);
    return scene;
}

vmq::RefPtr<startScene> startScene::create() {
    return createAndInit<startScene>();
}

// Constructor and destructor are defined here, where Music is a complete type, because music_ has
// to be able to delete it.
startScene::startScene() = default;
startScene::~startScene() = default;

bool startScene::init() {
    PlatformHandler* host = PlatformHandler::getInstance();
    // Clears any banner left over before asking for a new one. Both calls come before the base
    // init, so they happen even if that fails.
    host->removeBanner();
    host->showBanner();
    if (!vmq::Layer::init()) return false;

    // The title stays alive under every other screen; its frame check and the back key keep
    // running there, its buttons only act while it is the showing screen.
    setPausedWhenCovered(false);
    keys_ = vmq::EventListenerKeyboard::create();
    keys_->onKeyReleased = [this](vmq::KeyCode key) { onKeyReleased(key); };
    addKeyListener(keys_);
    host->showVideoAdBtn();

    SaveStore& store = currentSaveStore();
    // Both settings count as on when nothing has been saved yet. With music off no Music object is
    // made here, so code using music_ must allow for null.
    MusicOn = store.getBool(sk::kMusic, true);
    EffectOn = store.getBool(sk::kEffect, true);
    // The figure is not built here. showFigure builds it on its first call and reuses the sprite
    // afterwards.
    figurePending = true;
    if (MusicOn) {
        music_ = std::make_unique<Music>();
        music_->setbgMusic(Music::kMenuTrack);
    }
    vmq::SpriteFrameCache::instance().addSpriteFramesWithFile(kFigureSheet);

    const vmq::Size vs = vmq::Director::instance().visibleSize();
    background = picture("image/start/bg_main.png", 0.5f);
    background->setPosition(vs.width / 2, vs.height / 2);
    addChild(background);
    normalButton = picture("image/start/btnMode1.png", kButtonScale);
    normalButton->setPosition(vs.width / 2, vs.height / 2 - 58.5f);
    addChild(normalButton);

    const bool unlocked = store.getBool(sk::kMaximumEnable, false);
    extremeButton = picture(unlocked ? kExtremeOpen : kExtremeLocked, kButtonScale);
    // The unscaled height. At 100 the centre lies 30 points below PLAY's lower edge; half the
    // drawn button is 22.5, which leaves a gap of 7.5.
    const float h = extremeButton->getContentSize().height;
    // Open or locked, the button hangs 0.3 of its height under PLAY. (Lower, as once planned
    // for the open one, its 84-pixel picture ended 5 points from the screen's lower edge, and
    // it jumped when it opened during a session.)
    extremeButton->setPosition(normalButton->getPosition().x,
                               normalButton->getBoundingBox().minY() - h * 0.3f);
    addChild(extremeButton);
    if (unlocked) store.raiseBool(sk::kMaximumEnable, true);

    // Makes the first frame check look up the chosen character. The check clears the flag, so a
    // later change of character shows after the flag is raised again.
    changeJuese = true;
    // An interval of 0 means once per frame. By the first run the background exists, which
    // showFigure needs for placing the figure.
    schedule([this](float) { frameCheck(); }, 0, kFrameKey);

    // pressAt uses these buttons without null checks, so they have to exist before the touch
    // listener is added below.
    addHostButtons();
    addCornerButtons();
    vmq::logDebug("-----输出公告按钮可见属性：{}", moreButton->isVisible() ? 1 : 0);

    touches_ = vmq::EventListenerTouchOneByOne::create();
    touches_->onTouchBegan = [this](const vmq::Touch& t) {
        pressAt(t.location());
        return false;  // never claims the touch
    };
    addTouchListener(touches_);
    return true;
}

void startScene::addHostButtons() {
    const vmq::Vec2 o = vmq::Director::instance().visibleOrigin();
    auto withDot = [&](const char* path, float rows, vmq::RefPtr<vmq::Sprite>& dot) {
        vmq::RefPtr<vmq::Sprite> b = picture(path, kButtonScale);
        const vmq::Size s = b->getContentSize();
        // `rows` counts unscaled picture heights from the bottom. With pictures 60 high, the
        // config button's centre is at 30, the more button's at 90 and the notice button's at 150,
        // so the three stack up in the left corner.
        b->setPosition(o.x + s.width * 0.5f, o.y + s.height * rows);
        b->setVisible(false);
        addChild(b);
        dot = picture("image/start/redDot.png", 1.5f);
        const vmq::Size d = dot->getContentSize();
        // The dot is a child of the button, so this is in the button's own unscaled space and the
        // scales multiply: 1.5 × 0.45 draws it at 0.675. It also disappears with its button.
        dot->setPosition(o.x + d.width * 4.5f, o.y + d.height * 3.5f);
        dot->setVisible(false);
        b->addChild(dot);
        return b;
    };
    noticeButton = withDot("image/start/btn_gongao.png", 2.5f, noticeDot);
    if (hostSays("announcement")) {
        noticeButton->setVisible(true);
        noticeDot->setVisible(true);
    }
    moreButton = withDot("image/start/btn_faxian.png", 1.5f, moreDot);
    // Either this channel or the host's answer below is enough to show the button.
    if (PlatformHandler::getInstance()->getChannel() == "play") {
        moreButton->setVisible(true);
        moreDot->setVisible(true);
    }
    if (hostSays("gameMore")) {
        moreButton->setVisible(true);
        moreDot->setVisible(true);
    }
}

void startScene::addCornerButtons() {
    const vmq::Size vs = vmq::Director::instance().visibleSize();
    const vmq::Vec2 o = vmq::Director::instance().visibleOrigin();
    configButton = picture("image/start/btn_config.png", kButtonScale);
    const vmq::Size c = configButton->getContentSize();
    configButton->setPosition(o.x + c.width * 0.5f, o.y + c.height * 0.5f);
    addChild(configButton);
    shopButton = picture("image/start/btn_cloth.png", kButtonScale);
    const vmq::Size s = shopButton->getContentSize();
    shopButton->setPosition(vs.width - s.width * 0.5f, o.y + s.height * 0.5f);
    addChild(shopButton);
    // Each button gets its own action, since a running action belongs to one node.
    configButton->runAction(breathing());
    shopButton->runAction(breathing());
}

void startScene::frameCheck() {
    SaveStore& store = currentSaveStore();
    // Unlocked while the title shows: only the picture changes, the place stays until the next
    // start of the game.
    if (store.getBool(sk::kMaximumEnable, false)) extremeButton->setTexture(kExtremeOpen);
    // The unlock check above runs before this return and so takes place each frame, while the
    // character is looked up just once per raised flag.
    if (!changeJuese) return;
    changeJuese = false;
    if (store.getInteger(sk::kJueseIndex, sk::kJueseIndexDefault) != 1) return;
    showFigure();
}

void startScene::showFigure() {
    if (figurePending) {
        figurePending = false;
        figure = vmq::Sprite::createWithSpriteFrameName("gif_1.png");
        figure->setScale(kFigureScale);
        const vmq::Size f = figure->getContentSize();
        // Measured from the background's centre with the unscaled frame size: a frame of 200 by
        // 300 puts the figure 46 points to the right and 27 up.
        figure->setPosition(background->getPosition().x + f.width * 0.23f,
                            background->getPosition().y + f.height * 0.09f);
        addChild(figure);
    } else {
        figure->setSpriteFrame("gif_1.png");
    }
    std::vector<vmq::RefPtr<vmq::SpriteFrame>> frames;
    vmq::SpriteFrameCache& cache = vmq::SpriteFrameCache::instance();
    for (int i = 1; i <= kFigureFrames; ++i) {
        // A frame missing from the cache is skipped, which shortens the cycle instead of stopping
        // it.
        if (vmq::SpriteFrame* frame = cache.getSpriteFrame("gif_" + std::to_string(i) + ".png")) {
            frames.emplace_back(frame);
        }
    }
    // Without this, a second call would leave the old endless cycle running alongside the new one,
    // both setting the picture.
    figure->stopAllActions();
    if (frames.empty()) return;  // the cache has logged the missing sheet
    vmq::RefPtr<vmq::Animation> cycle = vmq::Animation::create(frames, kFigureFrameTime, 1);
    figure->runAction(vmq::RepeatForever::create(vmq::Animate::create(cycle, false)));
}

bool startScene::isShowing() const {
    // Relies on the layer being a direct child of its scene, as createScene makes it. A panel
    // opened over the title does not change the result, but a pushed scene does.
    return vmq::Director::instance().runningScene() == getParent();
}

// Returns the button whose press was accepted, or null. The first button hit ends the search even
// when the gate refuses the press, so the order below decides where boxes overlap.
vmq::Sprite* startScene::pressAt(vmq::Vec2 p) {
    if (!isShowing()) return nullptr;
    auto hit = [&](const vmq::RefPtr<vmq::Sprite>& b) {
        return b->isVisible() && b->getBoundingBox().containsPoint(p);
    };
    // A press refused by the gate (another one in flight) is no press: nothing is returned.
    auto press = [](vmq::Sprite* b, std::function<void()> act) -> vmq::Sprite* {
        return PressGate::bounce(b, std::move(act)) ? b : nullptr;
    };
    // Hidden buttons are skipped, so a touch on their place falls through to the later ones.
    if (normalButton->getBoundingBox().containsPoint(p)) {
        return press(normalButton, [this] { startNormalMode(); });
    }
    if (hit(moreButton)) {
        // The dot goes out at the touch itself, even if the gate then refuses the press.
        moreDot->setVisible(false);
        return press(moreButton, [this] {
            vmq::logDebug("-----输出公告按钮可见属性：{}", moreButton->isVisible() ? 1 : 0);
            PlatformHandler::getInstance()->showMoreGame();
        });
    }
    if (hit(noticeButton)) {
        noticeDot->setVisible(false);
        return press(noticeButton, [] { PlatformHandler::getInstance()->showNotive(); });
    }
    if (configButton->getBoundingBox().containsPoint(p)) {
        return press(configButton, [this] { openConfig(); });
    }
    if (extremeButton->getBoundingBox().containsPoint(p)) {
        return press(extremeButton, [this] {
            // Read when the action runs, not when the title was built, so an unlock during the
            // session takes effect at once.
            if (currentSaveStore().getBool(sk::kMaximumEnable, false)) {
                startExtremeMode();
            } else {
                openExtremeLock();
            }
        });
    }
    if (shopButton->getBoundingBox().containsPoint(p)) {
        return press(shopButton, [this] { openShop(); });
    }
    return nullptr;
}

void startScene::startNormalMode() {
    currentSaveStore().setBool(sk::kMaximum, false);
    // The level select is built inside the callback, so nothing is created until the gate runs it.
    ScreenGate::open(GatedScreen::LevelSelect, 0,
                     [] { SceneNavigator::pushScreen(selectScene::createScene()); });
}

void startScene::startExtremeMode() {
    SaveStore& store = currentSaveStore();
    // The flag and the two zeroed counters are saved before the level is built, so it starts from
    // them. They stay written if the push fails; startNormalMode sets the flag back to false.
    store.setBool(sk::kMaximum, true);
    store.setInteger(sk::kFuhuoNum, 0);
    store.setInteger(sk::kMaximumDanqianguoguanshu, 0);
    if (!SceneNavigator::pushLevel(SceneNavigator::randomLevel())) {
        vmq::logError("extreme mode: the first level could not be built; the title stays");
    }
}

void startScene::openConfig() {
    if (vmq::RefPtr<configLayer> panel = configLayer::create()) {
        panel->setPosition(0, 0);
        addChild(panel, kPanelZ);
    }
}

void startScene::openShop() {
    if (vmq::RefPtr<shopLayer> panel = shopLayer::create()) {
        // The character tab is added and the slide started before the panel joins the title. If
        // create returns null, the title simply stays as it is.
        panel->initBGL();
        addChild(panel, kPanelZ);
    }
}

void startScene::openExtremeLock() {
    if (vmq::RefPtr<jiesuoLayer> panel = jiesuoLayer::create()) {
        panel->createJieSuoMode();
        addChild(panel, kPanelZ);
    }
}

// There is no isShowing check here, unlike in pressAt: the keys have to work while another scene
// covers the title, or Space and Enter could not reach a running level.
void startScene::onKeyReleased(vmq::KeyCode key) {
    if (key == vmq::KeyCode::Back) {
        PlatformHandler::getInstance()->exitGame();
        return;
    }
    // On the desktop Space and Enter stand for a tap on an empty part of a running level.
    if (key == vmq::KeyCode::Space || key == vmq::KeyCode::Enter)
        SceneNavigator::tapIntoRunningLevel();
}
