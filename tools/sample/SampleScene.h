#pragma once
// The sample's one screen: a ring of sprites from the HUD sheet that turn, pulse and fade, a
// bitmap-font counter, and a menu: the left button counts clicks, the right one pauses and
// resumes the director (clicks still arrive while paused). Escape ends the sample.

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

class SampleScene : public vmq::Scene {
  public:
    [[nodiscard]] static vmq::RefPtr<SampleScene> create();
    bool init() override;

  private:
    void addRing();
    void addMenu();
    void count();

    vmq::RefPtr<vmq::Label> counter_;
    int clicks_ = 0;
};
