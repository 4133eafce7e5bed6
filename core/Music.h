#pragma once
// The game's one gateway to sound: it names every audio file, preloads them, starts and stops
// the looping background track and plays one-shot effects by number. It does not look at the
// player's switches: callers check startScene::MusicOn / startScene::EffectOn first.
//
// Building a Music preloads both background tracks one after the other, which releases
// whatever track was playing: right after construction no background music plays.
//
//   Music music;                                  // silences the menu track
//   if (startScene::MusicOn) music.setbgMusic(2); // the level track, looped

namespace vmq {
class AudioEngine;
}

class Music {
  public:
    /// Background track numbers for setbgMusic.
    static constexpr int kMenuTrack = 1;
    static constexpr int kLevelTrack = 2;

    /// The mix: the tracks play at this gain (about -6.6 dB), so their loudest moments sit
    /// 8 dB under the effects' (docs/assets.md gives both files' levels). Set once at start.
    static constexpr float kMusicGain = 0.47f;

    /// Effect numbers for setEffect (1..11).
    enum Effect : int {
        kJump = 1,
        kSuccess = 2,  // a woman target reached
        kDie = 3,      // out of the map, trap, bat, thrown object or gear
        kStick = 4,    // sticks to a ring or lands on a conveyor
        kMen = 5,      // type-23 window
        kDog = 6,      // type-24 window
        kTnt = 7,
        kCoin = 8,  // a rose picked up
        kGay = 9,
        kElder = 10,
        kChild = 11,
    };

    /// Takes the engine's audio singleton and preloads the tracks and every effect but 2.
    Music();

    /// Stops the background track if one plays, then starts track 1 (menus) or 2 (levels)
    /// looped; any other number only stops.
    void setbgMusic(int type);

    /// Stops the background track; its data stays loaded.
    void stopMusic();

    /// Plays effect 1..11 once (pitch 1, pan 0, gain 1); other numbers play nothing.
    void setEffect(int effect);

    /// File of a background track, or nullptr for an unknown number.
    [[nodiscard]] static const char* trackPath(int type);
    /// File of an effect, or nullptr for a number outside 1..11.
    [[nodiscard]] static const char* effectPath(int effect);

  private:
    vmq::AudioEngine& audio_;
};
