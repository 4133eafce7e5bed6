#pragma once
// A level file from outside the game's own 48 (a code, a file of the player's levels folder)
// checked the way every level file is, plus what a level needs to be played at all: exactly
// one start window and exactly one goal window. Nothing outside the text is read: a level
// that names a tileset or picture file gets none.
//
//   std::string error;
//   if (auto level = checkSharedLevel(text, "level code", error)) play(*level);
//   else show(error);

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/OwnLevel.h"
#include "level/LevelFile.h"

namespace leveledit {

struct SharedLevel {
    /// Ready to play: the text, the chapter (the map property "chapter" 1 to 4 when written,
    /// else from the map's width) and the stars key.
    std::shared_ptr<const levelplay::OwnLevel> own;
    /// The map and the objects as the game builds them (unplayable objects left out).
    levelplay::LevelFile file;
};

/// Checks `xml`; `name` goes into messages ("level code", "levels/tower.tmx"). Nothing, with
/// `error` naming `name` and what is wrong, when the map cannot be read or has no object
/// group, or the level has no start or goal window or more than one of either.
[[nodiscard]] std::optional<SharedLevel> checkSharedLevel(std::string_view xml,
                                                          std::string_view name,
                                                          std::string& error);

/// Decodes a level code (editor/LevelCode.h) and checks its level; messages name "level code".
[[nodiscard]] std::optional<SharedLevel> levelFromCode(std::string_view code, std::string& error);

}  // namespace leveledit
