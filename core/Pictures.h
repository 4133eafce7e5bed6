#pragma once
// Sprites as the screens and panels draw them: pictures at scale 0.45 of their image size
// unless a screen asks for another.
//
//   addChild(picture("image/start/bg_main.png", 0.5f));
//   addChild(framePicture("jsmb_xx.png"));   // a frame of a loaded sprite sheet

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

/// The scale pictures are drawn at.
inline constexpr float kPictureScale = 0.45f;

/// A sprite of the image file `path`, at `scale`.
[[nodiscard]] vmq::RefPtr<vmq::Sprite> picture(const std::string& path,
                                               float scale = kPictureScale);

/// A sprite of the sprite-sheet frame `name` (the sheet already loaded), at `scale`.
[[nodiscard]] vmq::RefPtr<vmq::Sprite> framePicture(const std::string& name,
                                                    float scale = kPictureScale);
