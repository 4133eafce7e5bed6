#pragma once
// A level that is not one of the 48: made by a player in the editor or opened from a level
// code. It plays like any level (HUD, panels, stars), but costs no heart, opens no level and
// keeps its best stars under a key of its own, apart from the 48 levels' record.
//
//   auto own = std::make_shared<levelplay::OwnLevel>();
//   own->name = "levels/tower.tmx";
//   own->xml = text;            // a level file, already checked (editor/SharedLevel.h)
//   own->chapter = 3;           // background and target person
//   own->starsKey = levelplay::ownStarsKey(text);
//   SceneNavigator::pushOwnLevel(own);

#include <string>
#include <string_view>

namespace levelplay {

/// The `stage` of a level layer that plays an own level: no level number, no level file.
inline constexpr int kOwnLevelStage = 0;

/// True for the `stage` of a level layer (or a panel's `level`) that plays an own level.
[[nodiscard]] constexpr bool isOwnLevel(int stage) {
    return stage == kOwnLevelStage;
}

struct OwnLevel {
    /// What the player knows it by, and what messages name ("levels/tower.tmx", "level code").
    std::string name;
    /// The level file's text. Its objects' y are used as written (never lowered).
    std::string xml;
    /// Chapter 1 to 4: the background (and so the map's size) and the target person.
    int chapter = 1;
    /// Save key of the level's best stars (0 to 3); empty keeps none.
    std::string starsKey;
};

/// The CRC-32 of the level file text `xml` in eight lowercase hex digits: what tells one own
/// level from another in the save (its stars, its proof).
[[nodiscard]] std::string levelChecksum(std::string_view xml);

/// The save key of the best stars of the level file `xml`: "mystars." and its levelChecksum.
/// The same level gets the same key wherever it came from; an edited level is a new level and
/// starts without stars.
[[nodiscard]] std::string ownStarsKey(std::string_view xml);

/// Chapter whose background is the map's size for a map `pixelWidth` points wide: 1 up to
/// 1080 points, 3 up to 1350, 4 beyond.
[[nodiscard]] int chapterForWidth(float pixelWidth);

}  // namespace levelplay
