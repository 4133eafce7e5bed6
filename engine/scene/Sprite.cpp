/*
 * Gives a scene node a picture and turns it into one textured quad per draw. The factories first
 * build an empty sprite and then apply the picture, so a missing picture still yields a sprite,
 * just an empty one. Every setter ends in either setSpriteFrame(SpriteFrame*) or clearPicture(),
 * which keep frame_ and the content size in step; draw() then reads the frame, the flip flags and
 * the node's tint.
 */
#include "engine/scene/Sprite.h"

#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/backend/Renderer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace vmq {

Sprite::Sprite() {
    anchor_ = {0.5f, 0.5f};
}

RefPtr<Sprite> Sprite::create() {
    RefPtr<Sprite> s(new Sprite());
    return s->init() ? s : nullptr;
}

RefPtr<Sprite> Sprite::create(const std::string& path) {
    RefPtr<Sprite> s = create();
    if (s) s->setTexture(path);
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    RefPtr<Sprite> s = create();
    if (s) s->setSpriteFrame(name);
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    RefPtr<Sprite> s = create();
    if (s) s->setSpriteFrame(frame);
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture* texture) {
    RefPtr<Sprite> s = create();
    if (s) s->setTexture(texture);
    return s;
}

void Sprite::clearPicture() {
    frame_ = nullptr;
    setContentSize({0, 0});
}

void Sprite::setTexture(const std::string& path) {
    RefPtr<Texture> t = Director::instance().textureCache().addImage(path);
    if (!t) {
        clearPicture();  // addImage logged the file
        return;
    }
    setTexture(t.get());
}

void Sprite::setTexture(Texture* texture) {
    if (!texture) {
        clearPicture();
        return;
    }
    // The temporary RefPtr keeps the new frame alive only to the end of this statement; after that
    // frame_ holds it.
    setSpriteFrame(SpriteFrame::create(texture).get());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrame(name);
    if (!f) {
        logWarning("sprite frame '{}' is not in the sprite-frame cache", name);
        clearPicture();
        return;
    }
    setSpriteFrame(f);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        clearPicture();
        return;
    }
    frame_ = frame;
    setContentSize(frame->getOriginalSize());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!frame_ || !frame_->getTexture()) return;
    const Rect r = frame_->getRect();
    const Size orig = frame_->getOriginalSize();
    const Vec2 off = frame_->getOffset();
    QuadDraw q;
    q.texture = frame_->getTexture();
    q.transform = nodeToWorld;
    // The trimmed picture sits centred in the untrimmed size, moved by the frame offset; a
    // flip mirrors that placement too.
    float x = (orig.width - r.size.width) / 2 + off.x;
    float y = (orig.height - r.size.height) / 2 + off.y;
    // Mirrors x about the untrimmed width. With width 100, a trimmed width of 40 and offset 10, x
    // is 30 + 10 = 40; flipped it is 100 - 40 - 40 = 20, so the offset now points the other way.
    if (flipX_) x = orig.width - x - r.size.width;
    if (flipY_) y = orig.height - y - r.size.height;
    q.dest = {x, y, r.size.width, r.size.height};
    q.source = r;
    q.rotated = frame_->isRotated();
    q.flipX = flipX_;
    q.flipY = flipY_;
    // Alpha comes from displayedOpacity_, not from color_, so only the tint's red, green and blue
    // count here.
    q.color = {color_.r, color_.g, color_.b, displayedOpacity_};
    renderer.drawQuad(q);
}

}  // namespace vmq
