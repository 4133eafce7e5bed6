#include "engine/asset/TextureCache.h"

#include "engine/asset/FileUtils.h"
#include "engine/base/Log.h"

namespace vmq {

RefPtr<Texture> TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    const std::string full = FileUtils::instance().fullPathFor(name);
    if (full.empty()) {
        logWarning("picture '{}' not found in the search paths", name);
        return nullptr;
    }
    RefPtr<Texture> t = Texture::createFromFile(full);  // logs when undecodable
    if (t) textures_.emplace(name, t);
    return t;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

}  // namespace vmq
