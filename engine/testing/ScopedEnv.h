#pragma once
// An environment variable set for as long as the guard lives, then put back as it was (set to
// its old value, or unset), whatever the test did in between.
//
//   const vmq::testing::ScopedEnv disk("SDL_AUDIODRIVER", "disk");
//   const auto driver = vmq::testing::ScopedEnv::unlessSet("SDL_AUDIODRIVER", "dummy");

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace vmq::testing {

class ScopedEnv {
  public:
    /// Sets `name` to `value`; nullptr unsets it.
    ScopedEnv(std::string name, const char* value) : ScopedEnv(std::move(name), value, true) {}
    /// Sets `name` to `value` only if it is unset (a default the caller's own setting wins over).
    [[nodiscard]] static ScopedEnv unlessSet(std::string name, const char* value) {
        return ScopedEnv(std::move(name), value, false);
    }
    ~ScopedEnv() { put(name_, previous_ ? previous_->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    ScopedEnv(std::string name, const char* value, bool overwrite) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) previous_ = old;
        if (overwrite || !previous_) put(name_, value);
    }
    static void put(const std::string& name, const char* value) {
        if (value) {
            ::setenv(name.c_str(), value, 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace vmq::testing
