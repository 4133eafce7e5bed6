#pragma once
// Sprite: shows a picture — a whole image file or one frame of a sprite sheet — as a tinted,
// alpha-blended quad. Its content size is the picture's (untrimmed) size; anchor (0.5, 0.5).
//
//   auto ring = vmq::Sprite::create("ring.png");
//   auto star = vmq::Sprite::createWithSpriteFrameName("star.png");   // sheet loaded first
//   ring->setSpriteFrame("ring_red.png");
//
// A picture or frame that cannot be found logs one line naming it and leaves a sprite of size
// 0 that draws nothing; the program goes on.

#include <string>

#include "engine/asset/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace vmq {

class Sprite : public Node {
  public:
    /// A sprite with no picture (size 0).
    [[nodiscard]] static RefPtr<Sprite> create();
    /// From an image file, found through the search paths and cached.
    [[nodiscard]] static RefPtr<Sprite> create(const std::string& path);
    /// From a frame of the sprite-frame cache.
    [[nodiscard]] static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);
    [[nodiscard]] static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    [[nodiscard]] static RefPtr<Sprite> createWithTexture(Texture* texture);

    /// Shows the whole image file `path`; the content size becomes its size.
    void setTexture(const std::string& path);
    void setTexture(Texture* texture);
    /// Shows the cached frame `name`; the content size becomes its original size.
    void setSpriteFrame(const std::string& name);
    void setSpriteFrame(SpriteFrame* frame);
    /// The frame shown (null when none).
    [[nodiscard]] RefPtr<SpriteFrame> getSpriteFrame() const { return frame_; }
    [[nodiscard]] Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    /// Mirrors the picture inside its content rectangle (the bounding box does not change).
    void setFlippedX(bool flipped) { flipX_ = flipped; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    [[nodiscard]] bool isFlippedX() const { return flipX_; }
    [[nodiscard]] bool isFlippedY() const { return flipY_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    Sprite();

  private:
    void clearPicture();

    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace vmq
