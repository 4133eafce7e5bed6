#pragma once
// Where the engine finds files: a resource root folder and an ordered list of search paths
// inside it (by default "" then "res/"). A name is looked up under each search path in order;
// absolute names are taken as they are.
//
//   FileUtils::instance().addSearchPath("res");          // appended, as launch does
//   auto text = FileUtils::instance().readFile("tmx/stage1.tmx", TmxParser::kMaxFileBytes);

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vmq {

class FileUtils {
  public:
    [[nodiscard]] static FileUtils& instance();

    /// The folder relative search paths start from (default: the working folder, "").
    void setResourceRoot(const std::string& root);
    [[nodiscard]] const std::string& resourceRoot() const { return root_; }

    /// Adds a search path ("res" and "res/" are the same); at the front when `front`. A path
    /// already listed is not added twice.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    [[nodiscard]] const std::vector<std::string>& searchPaths() const { return paths_; }
    /// Back to the root "" and the paths "" then "res/".
    void reset();

    /// The first existing file for `name`, or "" when there is none.
    [[nodiscard]] std::string fullPathFor(const std::string& name) const;
    /// fullPathFor(name) written one way for every name that reaches the file ("res/a.png"
    /// and "a.png", "x/../a.png"): what caches key by. "" when there is none.
    [[nodiscard]] std::string resolvedFile(const std::string& name) const;
    [[nodiscard]] bool isFileExist(const std::string& name) const {
        return !fullPathFor(name).empty();
    }
    /// The whole file for `name` when it holds at most `maxBytes` (the limit of its kind of
    /// file), or nothing: not found (nothing is logged), unreadable, larger, or not a regular
    /// file (a warning names the file and the reason; nothing is read then).
    [[nodiscard]] std::optional<std::string> readFile(const std::string& name,
                                                      std::size_t maxBytes) const;

  private:
    FileUtils();

    std::string root_;
    std::vector<std::string> paths_;
};

}  // namespace vmq
