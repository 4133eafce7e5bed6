/*
 * Turns touches into clicks: the listener callbacks set tracking_ and highlighted_, and
 * showState() derives the picture and its scale from highlighted_ and enabled_. A press begins
 * only where hitTest() accepts the point; the release tests again and, inside scroll containers,
 * also rules out a drag before click() runs the handlers. Code that changes one of these flags or
 * a picture must call showState() afterwards for the change to be seen.
 */
#include "engine/ui/Button.h"

#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/ScrollContainer.h"

namespace vmq {

// A normal picture that cannot be found still yields a button, just one without a picture; null
// comes back only when init() fails.
RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed,
                              const std::string& disabled, TextureResType type) {
    RefPtr<Button> b(new Button());
    if (!b->init()) return nullptr;
    b->loadTextureNormal(normal, type);
    if (!pressed.empty()) b->loadTexturePressed(pressed, type);
    if (!disabled.empty()) b->loadTextureDisabled(disabled, type);
    return b;
}

bool Button::init() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    picture_ = Sprite::create();
    Node::addChild(picture_.get());

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // Returning false leaves the touch unclaimed, so no move or end is tracked for it.
    listener_->onTouchBegan = [this](const Touch& t) {
        if (!touchEnabled_ || !enabled_ || !visibleInTree() || !hitTest(t.location())) return false;
        // Inside a page or scroll view the container must see the touch too, to drag.
        listener_->setSwallowTouches(containers().empty());
        tracking_ = true;
        highlighted_ = true;
        showState();
        return true;
    };
    listener_->onTouchMoved = [this](const Touch& t) {
        if (!tracking_) return;
        highlighted_ = hitTest(t.location());
        showState();
    };
    // A cancelled press has already cleared tracking_, so it cannot click. The flags are reset
    // before click(), so handlers see a released button. A touch that slid off and came back still
    // clicks, except in a container when it ends farther than kDragThreshold from its start.
    listener_->onTouchEnded = [this](const Touch& t) {
        if (!tracking_) return;
        tracking_ = false;
        highlighted_ = false;
        showState();
        if (!touchEnabled_ || !enabled_ || !hitTest(t.location())) return;
        for (const ScrollContainer* c : containers()) {
            if (c->isDragging()) return;
            if (t.location().distance(t.startLocation()) > ScrollContainer::kDragThreshold) return;
        }
        click();
    };
    listener_->onTouchCancelled = [this](const Touch&) { cancelPress(); };
    addTouchListener(listener_.get());
    return true;
}

void Button::onEnter() {
    Node::onEnter();
    showState();
}

// An empty name gives null without a warning; a name that is not found gives null with one. A
// Local picture gets a new frame around its texture on each call.
RefPtr<SpriteFrame> Button::frameFor(const std::string& name, TextureResType type) const {
    if (name.empty()) return nullptr;
    if (type == TextureResType::Plist) {
        if (SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrame(name)) return f;
        logWarning("button '{}': sprite frame '{}' not found", getName(), name);
        return nullptr;
    }
    if (RefPtr<Texture> t = Director::instance().textureCache().addImage(name))
        return SpriteFrame::create(t.get());
    logWarning("button '{}': picture '{}' not found", getName(), name);
    return nullptr;
}

// A successful load also replaces a size set earlier by hand; a failed one changes neither picture
// nor size.
void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    RefPtr<SpriteFrame> f = frameFor(name, type);
    if (!f) return;
    normal_ = f;
    setContentSize(f->getOriginalSize());
    showState();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    if (RefPtr<SpriteFrame> f = frameFor(name, type)) pressed_ = f;
    showState();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    if (RefPtr<SpriteFrame> f = frameFor(name, type)) disabled_ = f;
    showState();
}

void Button::setContentSize(Size size) {
    Node::setContentSize(size);
    if (picture_) picture_->setPosition(size.width / 2, size.height / 2);
}

void Button::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) cancelPress();
}

// Disabling drops a press under way, so its release does not click even if the button is enabled
// again before then.
void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) tracking_ = highlighted_ = false;
    showState();
}

void Button::cancelPress() {
    tracking_ = false;
    highlighted_ = false;
    showState();
}

// A missing pressed or disabled picture falls back to the normal one. Only the inner sprite is
// scaled, to 1.1 with a zoom of 0.1, so the button's own size and hit area do not grow while it is
// held.
void Button::showState() {
    if (!picture_) return;
    SpriteFrame* f = normal_.get();
    if (!enabled_ && disabled_) f = disabled_.get();
    if (enabled_ && highlighted_ && pressed_) f = pressed_.get();
    if (f && picture_->getSpriteFrame().get() != f) picture_->setSpriteFrame(f);
    picture_->setScale(enabled_ && highlighted_ ? 1 + zoomScale_ : 1);
}

bool Button::visibleInTree() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Nearest container first. The list is built afresh on each call, so it follows a button that is
// moved to another parent.
std::vector<const ScrollContainer*> Button::containers() const {
    std::vector<const ScrollContainer*> out;
    for (const Node* n = getParent(); n; n = n->getParent())
        if (const auto* c = dynamic_cast<const ScrollContainer*>(n)) out.push_back(c);
    return out;
}

// Testing in the button's own space takes its rotation and scale into account. Edges count as
// inside: on a 100 by 40 button (100, 40) hits and (101, 40) misses.
bool Button::hitTest(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const Size s = getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > s.width || local.y > s.height) return false;
    for (const ScrollContainer* c : containers())
        if (!c->worldBox().containsPoint(world)) return false;
    return true;
}

// The handlers are copied because one of them may add another, which could reallocate clicks_
// during the loop; an added handler first runs on the next click.
void Button::click() {
    RefPtr<Button> keep(this);  // a handler may remove the button from its parent
    const auto handlers = clicks_;
    for (const auto& fn : handlers)
        if (fn) fn(this);
}

}  // namespace vmq
