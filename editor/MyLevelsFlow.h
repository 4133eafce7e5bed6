#pragma once
// The player's levels for the menus: hands the levels folder's list, play, paste (and, once
// the editor opens, create and edit) to core/MyLevels.
//
//   leveledit::registerMyLevels(leveledit::LevelShelf::besideSave(storeFile));

#include <filesystem>
#include <string>

namespace leveledit {

/// Hands the shelf in `folder` to the menus (MyLevels::set). Calling it again replaces it.
void registerMyLevels(const std::filesystem::path& folder);

/// Takes `code` (a level code), checks it, saves its level as a new file of the shelf in
/// `folder` and plays it. False, with `error` saying why, when it is bad or cannot be saved;
/// nothing is written then.
bool openCode(const std::filesystem::path& folder, const std::string& code, std::string& error);

}  // namespace leveledit
