/*
 * Builds frames that hold their texture through a RefPtr; the whole-texture overload returns null
 * for a null texture and otherwise passes the full rectangle to the general one.
 */
#include "engine/asset/SpriteFrame.h"

namespace vmq {

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture) {
    if (!texture) return nullptr;
    const Size s = texture->size();
    return create(texture, {0, 0, s.width, s.height}, false, {}, s);
}

RefPtr<SpriteFrame> SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset,
                                        Size originalSize) {
    RefPtr<SpriteFrame> f(new SpriteFrame());
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    return f;
}

}  // namespace vmq
