#include "engine/director/DirectorWorld.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

namespace vmq {

DirectorWorld::DirectorWorld() : director_(new Director()) {
    const Director& game = Director::instance();
    director_->setDesignResolution(game.getDesignResolution().width,
                                   game.getDesignResolution().height, ResolutionPolicy::ShowAll);
    director_->setFrameSize(game.getFrameSize().width, game.getFrameSize().height);
    director_->textureCache().setPixelsOnDemand(true);
}

DirectorWorld::~DirectorWorld() {
    {
        // The nodes' destructors reach their director through instance(): it must be this one.
        Visit here(*this);
        director_->dropWorld();
    }
    // Nothing of the world is left that would reach it.
    director_.reset();
}

DirectorWorld::Visit::Visit(DirectorWorld& world)
    : world_(world),
      before_(Director::makeActive(world.director_.get())),
      moment_(MotionClock::moment()),
      drawTime_(MotionClock::drawTime()) {
    MotionClock::setMoment(world.moment_);
    MotionClock::setDrawTime(world.drawTime_);
}

DirectorWorld::Visit::~Visit() {
    world_.moment_ = MotionClock::moment();
    world_.drawTime_ = MotionClock::drawTime();
    Director::makeActive(before_);
    MotionClock::setMoment(moment_);
    MotionClock::setDrawTime(drawTime_);
}

}  // namespace vmq
