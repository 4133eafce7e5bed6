#pragma once
// The about tab of the settings panel: one information picture ("image/config/about2.png" on
// the "play" channel, "image/config/about.png" elsewhere) that slides in with the frame.
//
//   auto about = guanyulayer::create();
//   about->initbackGroundMinY(bodyBottom);
//   about->initMoveLong(distance);     // builds the picture and slides it in

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class guanyulayer : public vmq::Layer {
  public:
    static constexpr float kSlideTime = 0.15f;

    [[nodiscard]] static vmq::RefPtr<guanyulayer> create();
    guanyulayer() = default;

    /// The settings frame body's bottom edge (y, points) at its starting place.
    void initbackGroundMinY(float y);
    /// Stores the slide distance, builds the picture (initSpr) and slides it in (moveDown).
    void initMoveLong(float distance);
    void initSpr();
    void moveDown();
    void moveUp();

    /// The picture for `channel`.
    [[nodiscard]] static const char* pictureFor(const std::string& channel);

    /// The about picture; null before initSpr. The tab owns it.
    [[nodiscard]] vmq::Sprite* aboutPicture() const { return about.get(); }

  private:
    vmq::RefPtr<vmq::Sprite> about;
    /// The slide distance and the frame body's bottom edge handed in by the settings panel.
    float moveLong = 0;
    float bgMinY = 0;
};
