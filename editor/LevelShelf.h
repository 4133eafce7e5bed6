#pragma once
// The player's levels on disk: one level file per level in a `levels/` folder beside the save
// (in the browser inside the saved folder, which the page keeps in IndexedDB). The files are the
// game's own level files, so Tiled opens them like the 48.
//
//   LevelShelf shelf(LevelShelf::besideSave(storePath));
//   for (const LevelShelf::Entry& e : shelf.list()) show(e.file, e.stars);
//   std::string error;
//   const std::optional<std::string> file = shelf.save(xml, {}, error);   // a new file
//
// File names are the shelf's own ("level-1.tmx", "level-2.tmx", ...); a name from anywhere else
// is used only when it is a plain name of that form, never as a path.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/OwnLevel.h"

class SaveStore;

namespace leveledit {

class LevelShelf {
  public:
    /// Largest level file the shelf reads (the same as a level code holds).
    static constexpr std::size_t kMaxFileSize = 1024 * 1024;
    /// Levels listed at most (the rest stay on disk, unlisted).
    static constexpr std::size_t kMaxLevels = 500;

    /// The `levels` folder beside the save store file `storeFile`.
    [[nodiscard]] static std::filesystem::path besideSave(const std::filesystem::path& storeFile);
    /// True for a shelf file name: "level-" then 1 to 6 digits then ".tmx".
    [[nodiscard]] static bool isShelfName(std::string_view name);

    explicit LevelShelf(std::filesystem::path folder) : folder_(std::move(folder)) {}

    struct Entry {
        std::string file;  ///< the file's name in the folder
        /// Ready to play; null when the file is no playable level (then `error` says why).
        std::shared_ptr<const levelplay::OwnLevel> level;
        std::string error;
    };
    /// The shelf's levels in number order (level-2 before level-10). Files of other names are
    /// left alone. A folder that does not exist is an empty shelf.
    [[nodiscard]] std::vector<Entry> list() const;

    /// One level by its file name; nothing (with `error`) for another name, an unreadable or
    /// over-large file, or a file that is no playable level.
    [[nodiscard]] std::optional<Entry> load(std::string_view file, std::string& error) const;

    /// Writes `xml` as the file `file` (a shelf name), or as a new file when `file` is empty,
    /// creating the folder when needed. The write goes to a temporary file first and replaces
    /// the old one only when whole. Returns the file's name; nothing (with `error`) on failure.
    [[nodiscard]] std::optional<std::string> save(std::string_view xml, std::string_view file,
                                                  std::string& error) const;

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

  private:
    [[nodiscard]] std::string freeName() const;

    std::filesystem::path folder_;
};

}  // namespace leveledit
