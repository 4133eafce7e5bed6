#pragma once
// An armature in the scene: draws its bones' current displays in bone z-order and plays its
// animations every frame.
//
//   vmq::ArmatureCache::instance().addFile("exportjson/success/zorvik_gg.ExportJson");
//   auto gg = vmq::Armature::create("zorvik_gg");
//   gg->getAnimation().playWithIndex(0);       // the file's duration and loop flag
//   gg->setPosition(goal->getPosition());
//   layer->addChild(gg);
//
// The armature's origin (its bones' space) is the node's position: content size 0, anchor
// (0, 0). Opacity multiplies down the bone tree and by the node's own displayed opacity.

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmaturePlayer.h"
#include "engine/asset/ArmatureData.h"
#include "engine/asset/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace vmq {

class Armature : public Node {
  public:
    /// The armature `name` from the ArmatureCache; null (logged) when no file read gave it.
    [[nodiscard]] static RefPtr<Armature> create(const std::string& name);
    /// From data held elsewhere (tests, tools).
    [[nodiscard]] static RefPtr<Armature> createWithData(std::shared_ptr<const ArmatureData> data);

    [[nodiscard]] ArmaturePlayer& getAnimation() { return player_; }
    [[nodiscard]] const ArmaturePlayer& getAnimation() const { return player_; }
    [[nodiscard]] const ArmatureData& data() const { return *data_; }

    /// Each bone's transform in the node's space at the current moment.
    [[nodiscard]] std::vector<AffineTransform> boneTransforms() const;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  protected:
    explicit Armature(std::shared_ptr<const ArmatureData> data);

  private:
    void resolveDisplays();

    std::shared_ptr<const ArmatureData> data_;
    ArmaturePlayer player_;
    /// Per bone, per display: the frame shown (null when it could not be found).
    std::vector<std::vector<RefPtr<SpriteFrame>>> frames_;
    std::vector<size_t> drawOrder_;  // bone indices by z, ties in file order
};

}  // namespace vmq
