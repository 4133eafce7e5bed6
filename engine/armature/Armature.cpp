/*
 * Turns shared armature data into a drawable node. Building it looks up a sprite frame for every
 * display and fixes the bone order once; after that update() only moves the player's clock. draw()
 * and boneTransforms() work out the pose afresh from the player's current animation and frame, so
 * no pose is stored between frames.
 */
#include "engine/armature/Armature.h"

#include <algorithm>
#include <utility>

#include "engine/armature/ArmatureCache.h"
#include "engine/asset/ArmaturePose.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/asset/TextureCache.h"
#include "engine/backend/Renderer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace vmq {

RefPtr<Armature> Armature::create(const std::string& name) {
    auto data = ArmatureCache::instance().find(name);
    if (!data) {
        logError("armature '{}' is not known: read its .ExportJson file first", name);
        return nullptr;
    }
    return createWithData(std::move(data));
}

RefPtr<Armature> Armature::createWithData(std::shared_ptr<const ArmatureData> data) {
    if (!data) return nullptr;
    RefPtr<Armature> a(new Armature(std::move(data)));
    if (!a->init()) return nullptr;
    // Frames are looked up once here, so the sprite sheets must be loaded before the armature is
    // built; sheets added later do not fill the gaps.
    a->resolveDisplays();
    a->scheduleUpdate();
    return a;
}

// data_ is declared before player_, so it takes its copy of the pointer before the move empties
// the parameter.
Armature::Armature(std::shared_ptr<const ArmatureData> data)
    : data_(data), player_(std::move(data)) {}

void Armature::resolveDisplays() {
    frames_.resize(data_->bones.size());
    for (size_t b = 0; b < data_->bones.size(); ++b) {
        for (const ArmatureDisplay& d : data_->bones[b].displays) {
            RefPtr<SpriteFrame> f;
            if (d.kind == ArmatureDisplay::Kind::Frame) {
                f = SpriteFrameCache::instance().getSpriteFrame(d.name);
            } else if (!d.name.empty()) {
                if (RefPtr<Texture> t = Director::instance().textureCache().addImage(d.name))
                    f = SpriteFrame::create(t.get());
            }
            if (!f)
                logWarning("armature '{}': bone '{}': picture '{}' not found; it is not drawn",
                           data_->name, data_->bones[b].name, d.name);
            // A null is stored too, so that frames_[b][i] always matches displays[i]; skipping it
            // would shift every later display of the bone.
            frames_[b].push_back(f);
        }
    }
    // Sorts indices rather than bones, because parent links are positions in the bone list. With z
    // values 5, 0, 5 the order becomes 1, 0, 2.
    drawOrder_.resize(data_->bones.size());
    for (size_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = i;
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [this](size_t x, size_t y) { return data_->bones[x].z < data_->bones[y].z; });
}

std::vector<AffineTransform> Armature::boneTransforms() const {
    return ArmaturePose::worldTransforms(
        *data_, ArmaturePose::at(*data_, player_.current(), player_.frame()));
}

void Armature::update(float dt) {
    player_.advance(dt);
}

void Armature::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const auto local = ArmaturePose::at(*data_, player_.current(), player_.frame());
    const auto world = ArmaturePose::worldTransforms(*data_, local);
    // Opacity multiplies down the tree (parents come before children).
    std::vector<float> alpha(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
        const int p = data_->bones[i].parent;
        // A parent's index is lower than its child's, so its alpha is ready by now. A parent and
        // child both at opacity 128 give the child about 0.25.
        alpha[i] = local[i].opacity / 255.0f * (p >= 0 ? alpha[static_cast<size_t>(p)] : 1.0f);
    }
    const float nodeAlpha = getDisplayedOpacity() / 255.0f;
    for (const size_t b : drawOrder_) {
        const int shown = local[b].display;
        // -1 means the bone shows nothing; it still counts in the pose and opacity of its
        // children.
        if (shown < 0 || static_cast<size_t>(shown) >= frames_[b].size()) continue;
        const SpriteFrame* f = frames_[b][static_cast<size_t>(shown)].get();
        if (!f || !f->getTexture()) continue;
        const ArmatureDisplay& d = data_->bones[b].displays[static_cast<size_t>(shown)];
        const float a = alpha[b] * nodeAlpha;
        if (a <= 0) continue;
        const Rect r = f->getRect();
        const Size orig = f->getOriginalSize();
        const Vec2 off = f->getOffset();
        // The picture's anchor sits on the display offset in the bone's space.
        const AffineTransform place{1,
                                    0,
                                    0,
                                    1,
                                    d.offset.x - d.anchor.x * orig.width,
                                    d.offset.y - d.anchor.y * orig.height};
        QuadDraw q;
        q.texture = f->getTexture();
        // Takes the picture into the bone's space, then the node's, then the world. An anchor of
        // 0.5 on a 100 wide picture with offset 10 puts its left edge at 10 - 50 = -40.
        q.transform = nodeToWorld * world[b] * place;
        // Puts the frame's rectangle back inside the picture's original size: 60 wide out of 100
        // with offset 5 starts at 20 + 5 = 25, so the anchor keeps referring to the full picture.
        q.dest = {(orig.width - r.size.width) / 2 + off.x,
                  (orig.height - r.size.height) / 2 + off.y, r.size.width, r.size.height};
        q.source = r;
        q.rotated = f->isRotated();
        q.color = {color_.r, color_.g, color_.b,
                   static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255)};
        renderer.drawQuad(q);
    }
}

}  // namespace vmq
