#pragma once
// Decoded pictures by file name, so a picture used by many sprites is loaded once. Reached
// through Director::instance().textureCache().

#include <string>
#include <unordered_map>

#include "engine/asset/Texture.h"

namespace vmq {

class TextureCache {
public:
    /// The texture for image file `name` (found through FileUtils), loading it on first use.
    /// Null when missing or undecodable, with one log line naming the file.
    [[nodiscard]] RefPtr<Texture> addImage(const std::string& name);
    /// The cached texture for `name`, or null (never loads).
    [[nodiscard]] Texture* getTextureForKey(const std::string& name) const;
    void removeAllTextures() { textures_.clear(); }
    [[nodiscard]] size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace vmq
