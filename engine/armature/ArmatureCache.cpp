/*
 * Keeps parsed armatures in one process-wide table by name. A file goes through reading, parsing
 * and then registration, which loads its sprite sheets before its armatures become findable.
 * Entries are shared and immutable, so replacing or clearing one leaves holders of the old data
 * unaffected.
 */
#include "engine/armature/ArmatureCache.h"

#include <algorithm>

#include "engine/asset/ArmatureParser.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/SpriteFrameCache.h"
#include "engine/base/Log.h"

namespace vmq {

ArmatureCache& ArmatureCache::instance() {
    static ArmatureCache cache;
    return cache;
}

bool ArmatureCache::addFile(const std::string& file) {
    if (std::find(filesRead_.begin(), filesRead_.end(), file) != filesRead_.end()) return true;
    const auto text = FileUtils::instance().readFile(file, ArmatureParser::kMaxFileBytes);
    if (!text) {
        logError("{}: cannot be found or read", file);
        return false;
    }
    auto parsed = ArmatureParser::parse(*text, file);
    if (!parsed) return false;
    // Recorded only after a successful parse, so a file that failed is tried again on the next
    // call. The match is on the exact string passed in.
    filesRead_.push_back(file);
    addParsed(std::move(*parsed));
    return true;
}

void ArmatureCache::addParsed(ArmatureFile file) {
    for (const std::string& sheet : file.spriteSheets)
        SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    for (ArmatureData& a : file.armatures) {
        if (armatures_.count(a.name))
            logWarning("{}: armature '{}' replaces one of that name read before", file.file,
                       a.name);
        // Copied first because the move on the next line empties the struct that owns the name.
        const std::string name = a.name;
        armatures_[name] = std::make_shared<const ArmatureData>(std::move(a));
    }
}

std::shared_ptr<const ArmatureData> ArmatureCache::find(const std::string& name) const {
    const auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

void ArmatureCache::clear() {
    filesRead_.clear();
    armatures_.clear();
}

}  // namespace vmq
