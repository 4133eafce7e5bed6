#pragma once
// Paths written inside data files (a map's tileset image, a layout's picture, an animation's
// sprite sheet) are resolved here, so no data file can make the engine read outside the asset
// folders.

#include <optional>
#include <string>
#include <string_view>

namespace vmq {

/// The folder part of a file name, with its trailing '/' ("tmx/stage1.tmx" -> "tmx/",
/// "stage1.tmx" -> "").
[[nodiscard]] std::string folderOf(std::string_view file);

/// Joins `written` (a path found inside a data file) to `baseFolder` (the folder of that data
/// file, as returned by folderOf) and collapses "." and ".." segments.
/// Returns nothing when `written` is empty, absolute ("/x", "\x", "C:..."), or when its ".."
/// segments climb above `baseFolder`'s root: for a relative base that is the asset root of the
/// search paths, for an absolute base it is the base folder itself.
[[nodiscard]] std::optional<std::string> resolveDataPath(std::string_view baseFolder,
                                                         std::string_view written);

}  // namespace vmq
