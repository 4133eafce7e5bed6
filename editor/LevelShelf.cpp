/*
 * Keeps levels as numbered files in one folder and reads them back with checks. A name handed in
 * by a caller must pass isShelfName() before load() or save() makes a path of it. list() gathers
 * the names, sorts them and passes each to load(), which turns the file's text into a playable
 * level; save() takes a free name when given none and writes by way of a partial file. The
 * folder's path is the only state, so each call looks at the disk afresh.
 */
#include "editor/LevelShelf.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

#include "editor/SharedLevel.h"
#include "engine/store/StoreDurability.h"

namespace fs = std::filesystem;

namespace leveledit {

namespace {

constexpr std::string_view kPrefix = "level-";
constexpr std::string_view kSuffix = ".tmx";

/// The number of a shelf name (0 for any other name).
int numberOf(std::string_view name) {
    // 0 can stand for "not a shelf name" because isShelfName() refuses a leading zero, so no real
    // level has that number.
    if (!LevelShelf::isShelfName(name)) return 0;
    const std::string_view digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    int n = 0;
    // At most six digits get this far, so the value fits an int and the result of from_chars needs
    // no test.
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return n;
}

}  // namespace

fs::path LevelShelf::besideSave(const fs::path& storeFile) {
    return storeFile.parent_path() / "levels";
}

bool LevelShelf::isShelfName(std::string_view name) {
    // The "equal" matters: "level-.tmx" is exactly 10 characters, prefix and suffix with nothing
    // between, and must stop here, or digits.front() below would read an empty view.
    if (name.size() <= kPrefix.size() + kSuffix.size()) return false;
    if (name.substr(0, kPrefix.size()) != kPrefix) return false;
    if (name.substr(name.size() - kSuffix.size()) != kSuffix) return false;
    const std::string_view digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // Without leading zeros each number has one spelling ("level-07.tmx" is refused), so no two
    // files tie in list()'s sort. Digits alone also keep separators and ".." out of the paths
    // built from the name.
    return digits.size() <= 6 && digits.front() != '0' &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<LevelShelf::Entry> LevelShelf::list() const {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened sets ec and the loop never begins. A successful increment
    // clears ec again, so an error from is_regular_file() skips that one file and the walk goes
    // on.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (isShelfName(name) && it->is_regular_file(ec)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return numberOf(a) < numberOf(b); });
    // Cut after the sort, so the lowest numbers stay, and before the loading, so no more than
    // kMaxLevels files are read.
    if (names.size() > kMaxLevels) names.resize(kMaxLevels);
    std::vector<Entry> entries;
    entries.reserve(names.size());
    for (const std::string& name : names) {
        std::string error;
        if (std::optional<Entry> e = load(name, error)) {
            entries.push_back(std::move(*e));
        } else {
            entries.push_back(Entry{name, nullptr, error});
        }
    }
    return entries;
}

std::optional<LevelShelf::Entry> LevelShelf::load(std::string_view file, std::string& error) const {
    if (!isShelfName(file)) {
        error = fmt::format("'{}' is not the name of a level of the levels folder", file);
        return std::nullopt;
    }
    const fs::path path = folder_ / std::string(file);
    const std::string shown = fmt::format("levels/{}", file);
    std::error_code ec;
    // Asked before reading, so an over-large file is turned away without being brought into
    // memory.
    const auto size = fs::file_size(path, ec);
    if (ec) {
        error = fmt::format("{}: cannot read it ({})", shown, ec.message());
        return std::nullopt;
    }
    if (size > kMaxFileSize) {
        error =
            fmt::format("{}: {} bytes, a level file holds at most {}", shown, size, kMaxFileSize);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = fmt::format("{}: cannot read it", shown);
        return std::nullopt;
    }
    std::optional<SharedLevel> level = checkSharedLevel(text, shown, error);
    if (!level) return std::nullopt;
    return Entry{std::string(file), level->own, {}};
}

std::string LevelShelf::freeName() const {
    int highest = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        // One past the highest number, not the first gap: level-1 and level-3 give level-4. Other
        // names count as 0, so a folder without levels gives level-1.
        highest = std::max(highest, numberOf(it->path().filename().string()));
    }
    return fmt::format("{}{}{}", kPrefix, highest + 1, kSuffix);
}

std::optional<std::string> LevelShelf::save(std::string_view xml, std::string_view file,
                                            std::string& error) const {
    if (!file.empty() && !isShelfName(file)) {
        error = fmt::format("'{}' is not the name of a level of the levels folder", file);
        return std::nullopt;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        error =
            fmt::format("{}: cannot make the levels folder ({})", folder_.string(), ec.message());
        return std::nullopt;
    }
    const std::string name = file.empty() ? freeName() : std::string(file);
    const fs::path target = folder_ / name;
    // The added ending fails isShelfName(), so a partial file left behind is neither listed nor
    // counted by freeName(). It lies in the same folder so that the rename stays within one file
    // system.
    const fs::path partial = folder_ / (name + ".partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(xml.data(), static_cast<std::streamsize>(xml.size()));
        // Pushes out buffered bytes now, so that a failed write shows in the test below and not
        // unseen when the block closes the stream.
        out.flush();
        if (!out) {
            error = fmt::format("levels/{}: cannot write it", name);
            fs::remove(partial, ec);
            return std::nullopt;
        }
    }
    fs::rename(partial, target, ec);
    if (ec) {
        // The message is made before the remove, which overwrites ec.
        error = fmt::format("levels/{}: cannot write it ({})", name, ec.message());
        fs::remove(partial, ec);
        return std::nullopt;
    }
    // In the browser the folder lasts as the page's copy of the saved folder.
    vmq::storeDurability::committed();
    return name;
}

}  // namespace leveledit
