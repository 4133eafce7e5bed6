#pragma once
// Named sprite frames, filled from plist sprite sheets.
//
//   SpriteFrameCache::instance().addSpriteFramesWithFile("ui/buttons.plist");
//   auto s = Sprite::createWithSpriteFrameName("play.png");
//
// A sheet already loaded, under whatever name reaches its file, is not read again. A later
// sheet's frame replaces an earlier one of the same name.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/asset/SpriteFrame.h"

namespace vmq {

class SpriteFrameCache {
  public:
    /// The largest sheet (plist) file read; the game's biggest is some 25 KB.
    static constexpr std::size_t kMaxSheetBytes = 4u << 20;
    [[nodiscard]] static SpriteFrameCache& instance();

    /// Loads every frame of the sheet `plist` (found through FileUtils); its texture is the one
    /// the sheet names, relative to the sheet's folder, or the sheet's name with ".png". Returns
    /// false, with one log line naming the file and the fault, when the sheet or its texture is
    /// missing or malformed (then no frame of it is added).
    bool addSpriteFramesWithFile(const std::string& plist);
    /// As above with the texture named by the caller.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame `name`, or null (nothing logged; sprites log the miss).
    [[nodiscard]] SpriteFrame* getSpriteFrame(const std::string& name) const;
    [[nodiscard]] bool isPlistLoaded(const std::string& plist) const;
    void removeSpriteFrames();
    [[nodiscard]] size_t size() const { return frames_.size(); }

  private:
    SpriteFrameCache() = default;
    bool load(const std::string& plist, const std::string* textureFile);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_set<std::string> loaded_;  ///< resolved files (FileUtils::resolvedFile)
};

}  // namespace vmq
