#pragma once
// DirectorWorld: a director of its own in the same thread, for work that plays scenes beside
// the game without touching the game's (a level searched in slices while the editor shows):
// its own scene stack, scheduler, actions, listeners, queued input and texture cache, and its
// own game time. While a Visit lives, Director::instance() answers with the world's director
// and the motion clock is the world's (as the world's last visit left it); leaving keeps the
// world's and restores the game's as they were.
//
//   DirectorWorld world;
//   {
//       DirectorWorld::Visit here(world);
//       Director::instance().runWithScene(scene);
//       Director::instance().step(1.0f / 60);
//   }
//
// The process-wide caches (sprite frames, fonts, files) stay shared. Everything made inside a
// world must be dropped inside it: the world drops its own scenes when it goes, visited.

#include <memory>

#include "engine/time/MotionClock.h"

namespace vmq {

class Director;

class DirectorWorld {
  public:
    /// A world with the design resolution of the director in use now, nothing drawn, and
    /// pictures read only for their sizes until drawn.
    DirectorWorld();
    ~DirectorWorld();
    DirectorWorld(const DirectorWorld&) = delete;
    DirectorWorld& operator=(const DirectorWorld&) = delete;

    class Visit {
      public:
        explicit Visit(DirectorWorld& world);
        ~Visit();
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;

      private:
        DirectorWorld& world_;
        Director* before_;
        MotionMoment moment_;
        double drawTime_;
    };

  private:
    std::unique_ptr<Director> director_;
    MotionMoment moment_;
    double drawTime_ = MotionClock::latest();
};

}  // namespace vmq
