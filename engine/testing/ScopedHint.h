#pragma once
// An SDL hint set for as long as the guard lives, then reset to what it is without the program
// setting it (the environment's value, or SDL's default), whatever the test did in between.
//
//   // SDL drops pad events while no window has the keyboard focus; the dummy driver's never does.
//   const vmq::testing::ScopedHint background(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");

#include <SDL.h>

#include <string>
#include <utility>

namespace vmq::testing {

class ScopedHint {
  public:
    ScopedHint(std::string name, const char* value) : name_(std::move(name)) {
        SDL_SetHint(name_.c_str(), value);
    }
    ~ScopedHint() { SDL_ResetHint(name_.c_str()); }
    ScopedHint(const ScopedHint&) = delete;
    ScopedHint& operator=(const ScopedHint&) = delete;

  private:
    std::string name_;
};

}  // namespace vmq::testing
