#pragma once
// A scratch folder for one test: fresh under the system temp dir, with pictures, sheets and
// fonts written on the spot, and removed with all it holds when it goes, however the test
// ended. Its name is unique per process and per folder, so tests run in parallel (ctest's
// processes, the whole executable beside its single tests) never share one.
//
//   coretest::ScratchDir dir;
//   dir.write("res/a.plist", text);
//   ASSERT_TRUE(store.open(dir.file("store.sqlite3")));

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace coretest {

class ScratchDir {
  public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("vmq-core-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        // A test may have taken the owner's rights away to make writes fail.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    [[nodiscard]] const std::filesystem::path& dir() const { return path_; }
    [[nodiscard]] std::string path() const { return path_.string(); }
    /// The path of `name` in the folder (not created).
    [[nodiscard]] std::filesystem::path file(const std::string& name) const { return path_ / name; }

    void write(const std::string& name, const std::string& text) const {
        const auto p = path_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    /// A w × h PNG filled with one colour.
    void png(const std::string& name, int w, int h, SDL_Color c = {255, 255, 255, 255}) const {
        const auto p = path_ / name;
        std::filesystem::create_directories(p.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        IMG_SavePNG(s, p.string().c_str());
        SDL_FreeSurface(s);
    }

  private:
    std::filesystem::path path_;
};

/// The bytes of `file` (empty when it cannot be read): what a test compares before and after.
inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace coretest
