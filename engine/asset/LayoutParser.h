#pragma once
// Reads a .csb UI layout (our JSON tree, docs/formats.md) into a LayoutDocument.

#include <optional>
#include <string_view>

#include "engine/asset/LayoutDocument.h"

namespace vmq {

class LayoutParser {
  public:
    static constexpr size_t kMaxFileBytes = 4u << 20;
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxNodes = 10000;
    static constexpr size_t kMaxSheets = 64;

    /// Parses `text`, the contents of `file` (used in messages). On any fault logs one line
    /// naming the file and the JSON path and returns nothing. A picture path that is absolute
    /// or climbs out of the asset folders is dropped with a warning; the layout still loads.
    [[nodiscard]] static std::optional<LayoutDocument> parse(std::string_view text,
                                                             std::string_view file);
};

}  // namespace vmq
