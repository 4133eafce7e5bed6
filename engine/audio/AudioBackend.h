#pragma once
// What a sound device must do for the game: hold one background track and play short effects.
// AudioEngine sits in front of a backend and gives every backend the same track-replacing rules,
// so a backend only does what it is told.

#include <string>

namespace vmq {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    /// Short name for log lines ("sdl-mixer", "recording", "silent").
    [[nodiscard]] virtual std::string name() const = 0;

    /// Loads `path` as the background track. The caller has released any previous track first.
    /// Returns false (and logs the file and the reason) when it cannot be loaded.
    virtual bool preloadMusic(const std::string& path) = 0;
    /// Stops the background track if it plays and frees its data.
    virtual void releaseMusic() = 0;
    /// Starts the loaded track from its beginning; `loop` repeats it forever.
    virtual void playMusic(bool loop) = 0;
    /// Stops the track; its data stays loaded so playMusic can start it again.
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    /// True from playMusic until stopMusic/releaseMusic or the end of a non-looping track.
    /// A paused track still counts as playing (it holds its place and resumes).
    [[nodiscard]] virtual bool isMusicPlaying() const = 0;

    /// Loads an effect into the cache. Returns false (and logs why) when it cannot be loaded.
    virtual bool preloadEffect(const std::string& path) = 0;
    /// Plays an effect (loading it first if needed). `pitch` is a speed factor (1 = as recorded),
    /// `pan` -1 (left) .. 1 (right), `gain` 0 .. 1. Returns a voice id > 0, or 0 when nothing
    /// plays (unloadable file, no free voice).
    virtual int playEffect(const std::string& path, bool loop, float pitch, float pan,
                           float gain) = 0;
    /// Stops every playing effect (a looping effect runs until then).
    virtual void stopAllEffects() = 0;

    /// Level of the background track in the mix, 0 .. 1 (1: as recorded). Effects keep their
    /// own gain per play. A backend that plays nothing ignores it.
    virtual void setMusicGain(float gain) { (void)gain; }
};

}  // namespace vmq
