#pragma once
// The pictures of each character the player can choose (the saved "jueseIndex"): the one
// table the level layer takes them from.

namespace levelplay {

struct CharacterImages {
    const char* standing;     ///< standing picture (start window, landings)
    const char* startSheet;   ///< sprite sheet of the start-window animation
    const char* startFrames;  ///< frame-name pattern of that animation, frames 1 to 10
    const char* jumpImage;    ///< picture shown in flight
};

/// The pictures of character `index` (1, 2 or 4); null for any other index.
[[nodiscard]] const CharacterImages* characterImages(int index);
/// The standing picture of character `index`; null for an unknown index.
[[nodiscard]] const char* standingImage(int index);

}  // namespace levelplay
