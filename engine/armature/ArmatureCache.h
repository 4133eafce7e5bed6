#pragma once
// The skeletal animations read so far, by armature name. Reading a file loads its sprite
// sheets into the sprite-frame cache; armatures are then built by name.
//
//   vmq::ArmatureCache::instance().addFile("exportjson/rose/meiguigx.ExportJson");
//   auto glow = vmq::Armature::create("meiguigx");
//
// Lifetime: the data stays until clear(); armature nodes keep their own reference to it.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/asset/ArmatureData.h"

namespace vmq {

class ArmatureCache {
  public:
    [[nodiscard]] static ArmatureCache& instance();

    /// Reads `file` (a name for the search paths) once; a file already read returns true at
    /// once. False, logged, when it is missing or malformed (nothing is added then). An
    /// armature name that another file already gave is replaced (logged).
    bool addFile(const std::string& file);
    /// Adds already parsed data (tests, tools); the sheets listed are loaded.
    void addParsed(ArmatureFile file);
    /// The armature named `name`, or null.
    [[nodiscard]] std::shared_ptr<const ArmatureData> find(const std::string& name) const;
    /// Forgets every file and armature (nodes already built keep theirs).
    void clear();

  private:
    ArmatureCache() = default;

    std::vector<std::string> filesRead_;
    std::unordered_map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
};

}  // namespace vmq
