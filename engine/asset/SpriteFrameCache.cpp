/*
 * Fills a map of named frames from plist sprite sheets and hands out borrowed pointers to them.
 * Both file loaders go through load(), which reads the sheet, settles on a texture name, gets that
 * texture from the Director's texture cache and only then adds frames. The set of resolved files
 * keeps a loaded sheet from being read twice, so it has to be cleared together with the frames.
 */
#include "engine/asset/SpriteFrameCache.h"

#include "engine/asset/DataPath.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/PlistSpriteSheet.h"
#include "engine/asset/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace vmq {

SpriteFrameCache& SpriteFrameCache::instance() {
    static auto* cache = new SpriteFrameCache();
    return *cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return load(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    return load(plist, &textureFile);
}

bool SpriteFrameCache::load(const std::string& plist, const std::string* textureFile) {
    // Keyed by the file, so two names that reach one sheet read it once.
    const std::string key = FileUtils::instance().resolvedFile(plist);
    // The texture name is no part of the key: a loaded sheet asked for again with another texture
    // keeps its first one.
    if (loaded_.count(key)) return true;
    const std::optional<std::string> text = FileUtils::instance().readFile(plist, kMaxSheetBytes);
    if (!text) {
        logWarning("sprite sheet '{}' not found in the search paths, or refused", plist);
        return false;
    }
    // Read once without the texture to learn its name, then check the frames against its size.
    PlistSpriteSheetResult first = parsePlistSpriteSheet(*text, plist);
    if (!first.sheet) {
        logWarning("sprite sheet {}", first.error);
        return false;
    }
    std::string texName;
    if (textureFile) {
        texName = *textureFile;
    } else if (!first.sheet->textureFile.empty()) {
        auto resolved = resolveDataPath(folderOf(plist), first.sheet->textureFile);
        if (!resolved) {
            logWarning("sprite sheet '{}': texture name '{}' leaves the asset folders", plist,
                       first.sheet->textureFile);
            return false;
        }
        texName = *resolved;
    } else {
        // With no texture named, only the ending changes: "ui/buttons.plist" gives
        // "ui/buttons.png".
        const auto dot = plist.rfind('.');
        texName = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    }
    // One line for a missing texture: say it here, with the sheet, instead of in the cache.
    if (!Director::instance().textureCache().getTextureForKey(texName) &&
        FileUtils::instance().fullPathFor(texName).empty()) {
        logWarning("sprite sheet '{}': its texture '{}' is missing", plist, texName);
        return false;
    }
    RefPtr<Texture> texture = Director::instance().textureCache().addImage(texName);
    if (!texture) return false;  // undecodable: the texture logged the file
    // size() is in shown units, not pixels, so a finer drawing is checked against the size of the
    // plain picture it stands for.
    PlistSpriteSheetResult checked = parsePlistSpriteSheet(*text, plist, texture->size());
    if (!checked.sheet) {
        logWarning("sprite sheet {}", checked.error);
        return false;
    }
    // No frame is added before this point, so a sheet that fails leaves the map as it was. Aliases
    // share the one frame object.
    for (const PlistFrameDef& f : checked.sheet->frames) {
        RefPtr<SpriteFrame> frame =
            SpriteFrame::create(texture.get(), f.rect, f.rotated, f.offset, f.originalSize);
        frames_[f.name] = frame;
        for (const auto& alias : f.aliases) frames_[alias] = frame;
    }
    // Marked only on success, so a failed sheet is tried again on the next call.
    loaded_.insert(key);
    return true;
}

bool SpriteFrameCache::isPlistLoaded(const std::string& plist) const {
    return loaded_.count(FileUtils::instance().resolvedFile(plist)) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

// The pointer is borrowed: a caller that keeps it past a replacement or removeSpriteFrames() needs
// its own reference.
SpriteFrame* SpriteFrameCache::getSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    // If these stayed, load() would return true for a cleared sheet and add nothing.
    loaded_.clear();
}

}  // namespace vmq
