/*
 * Gives each menu conformance test the same starting state and offers two matchers for what a
 * sprite shows. The fixture's constructor resets shared static state and installs a stub host, and
 * its destructor removes that host. Commands sent in between collect in a static list that the
 * test can read.
 */
#include "ConformanceKit.h"

#include <memory>

#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/Texture.h"
#include "engine/director/Director.h"
#include "menus/startScene.h"
#include "platform/HostTransport.h"
#include "platform/JniUtil.h"

namespace {

/// A host that is present but answers every question with "no" or an empty text.
class QuietHost final : public HostTransport {
  public:
    [[nodiscard]] std::string name() const override { return "quiet"; }
    [[nodiscard]] bool hasMethod(const std::string&, const std::string&) override { return true; }
    void execTask(const std::string& text) override {
        ConformanceTest::hostCommands.push_back(text);
    }
    [[nodiscard]] std::optional<std::string> execStringTask(const std::string&) override {
        return std::string();
    }
    [[nodiscard]] bool execBooleanTask(const std::string&) override { return false; }
};

}  // namespace

std::vector<std::string> ConformanceTest::hostCommands;

ConformanceTest::ConformanceTest() {
    hostCommands.clear();
    JniUtil::setTransport(std::make_unique<QuietHost>());
    startScene::refreshTL = startScene::isFull = startScene::backToSelect = false;
    startScene::refreshMG = startScene::changeJuese = startScene::movepageView = false;
    startScene::refreshjuese = false;
    startScene::MusicOn = startScene::EffectOn = true;
    const vmq::Size vs = vmq::Director::instance().visibleSize();
    W = vs.width;
    H = vs.height;
    origin = vmq::Director::instance().visibleOrigin();
}

ConformanceTest::~ConformanceTest() {
    // Runs before the app member is destroyed, so commands sent during its shutdown no longer
    // reach the stub.
    JniUtil::setTransport(nullptr);
}

bool pictureIs(const vmq::Sprite* sprite, const std::string& file) {
    const vmq::Texture* t = sprite ? sprite->getTexture() : nullptr;
    if (!t) return false;
    const std::string& name = t->name();
    // The length check keeps the unsigned subtraction from wrapping. For "res/a.png" and "a.png"
    // the compare starts at 9 - 5 = 4.
    return name.size() >= file.size() &&
           name.compare(name.size() - file.size(), file.size(), file) == 0;
}

bool frameIs(const vmq::Sprite* sprite, const std::string& frame) {
    // Compares frame objects, not names; a null from the cache cannot equal the sprite's non-null
    // frame.
    return sprite && sprite->getSpriteFrame() &&
           sprite->getSpriteFrame().get() ==
               vmq::SpriteFrameCache::instance().getSpriteFrame(frame);
}
