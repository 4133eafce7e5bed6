#pragma once
// Reads an .ExportJson skeletal-animation file (our JSON, docs/formats.md).

#include <optional>
#include <string_view>

#include "engine/asset/ArmatureData.h"

namespace vmq {

class ArmatureParser {
  public:
    static constexpr size_t kMaxFileBytes = 4u << 20;
    static constexpr size_t kMaxBones = 256;
    static constexpr size_t kMaxAnimations = 256;
    static constexpr size_t kMaxKeys = 10000;
    static constexpr size_t kMaxArmatures = 256;
    static constexpr int kMaxDuration = 1000000;

    /// Parses `text`, the contents of `file`; sheet and picture paths are resolved against the
    /// file's folder. On a fault logs the file and the JSON path and returns nothing; a refused
    /// path only drops that sheet or picture, with a warning.
    [[nodiscard]] static std::optional<ArmatureFile> parse(std::string_view text,
                                                           std::string_view file);
};

}  // namespace vmq
