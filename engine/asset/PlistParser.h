#pragma once
// Reads XML property lists (the format of sprite-sheet descriptions).

#include <optional>
#include <string>
#include <string_view>

#include "engine/asset/PlistValue.h"

namespace vmq {

struct PlistParseResult {
    std::optional<PlistValue> value;
    /// "<file>: <what is wrong>" when value is empty.
    std::string error;
};

class PlistParser {
  public:
    /// Parses `xml`; `file` names it in errors. Nesting deeper than kMaxDepth is refused.
    [[nodiscard]] static PlistParseResult parse(std::string_view xml, const std::string& file);
    static constexpr int kMaxDepth = 64;
};

}  // namespace vmq
