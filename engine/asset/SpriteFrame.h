#pragma once
// SpriteFrame: one picture inside a texture — the rectangle it occupies (rotated 90° clockwise
// when the sheet packed it so), where the trimmed picture sits in its untrimmed size, and that
// size. Sprites show frames; the sprite-frame cache names them.

#include "engine/asset/Texture.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace vmq {

class SpriteFrame : public Ref {
  public:
    /// The whole texture as one frame.
    [[nodiscard]] static RefPtr<SpriteFrame> create(Texture* texture);
    /// `rect`: texture pixels from the top-left, in the picture's own (unrotated) size;
    /// `offset`: points from the centre of `originalSize` to the centre of the trimmed picture,
    /// y up; `originalSize`: the untrimmed picture (the sprite's content size).
    [[nodiscard]] static RefPtr<SpriteFrame> create(Texture* texture, Rect rect, bool rotated,
                                                    Vec2 offset, Size originalSize);

    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    [[nodiscard]] Rect getRect() const { return rect_; }
    [[nodiscard]] bool isRotated() const { return rotated_; }
    [[nodiscard]] Vec2 getOffset() const { return offset_; }
    [[nodiscard]] Size getOriginalSize() const { return originalSize_; }

  private:
    SpriteFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace vmq
