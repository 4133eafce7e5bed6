/*
 * Gives a test its own empty folder under the system temp dir: the constructor makes it, dir() and
 * file() hand out paths in it, and the destructor deletes it.
 */
#pragma once
// A throw-away folder for a store test, removed with everything in it when the test ends.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace vmqtest {

class StoreFolder {
  public:
    StoreFolder() {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, the counter keeps folders
        // within one program apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("vmq-store-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~StoreFolder() {
        std::error_code ec;
        // A test may have taken away the folder's permissions, without which its entries can't be
        // deleted. The error code keeps the destructor from throwing.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }
    [[nodiscard]] std::filesystem::path file(const std::string& name = "store.sqlite3") const {
        return dir_ / name;
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace vmqtest
