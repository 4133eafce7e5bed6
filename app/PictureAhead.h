#pragma once
// Decodes the pictures of the screens the player can reach next while the current one is
// shown, and lets go of the pictures of screens out of reach.
//
//   PictureAhead::start(windowed);   // once the video subsystem is up, before the first scene
//
// Which pictures each screen loads, and which screens follow which, is ScreenPictures.h.
//
// What stays cached when a screen is left: pictures still drawn by a live node (the title
// stays on the scene stack under the level select and the levels, so its pictures stay);
// sprite sheets' pictures (their frames are looked up by name from anywhere, for the whole
// run); font pages (small); and the pictures wanted by the screen shown and by the one before
// it (stepping into a panel and back decodes nothing again). Everything else is let go.
// Main thread only.

#include <functional>

namespace vmq {
class Renderer;
}

class PictureAhead {
  public:
    /// With `threaded`, starts the decode workers and follows the shown screen every frame.
    /// Without (headless runs: results must not depend on thread timing) nothing changes:
    /// each picture is decoded where it is first used and stays cached.
    static void start(bool threaded);
    /// Stops the decode workers (before exit: none may be decoding while the process winds
    /// down).
    static void stop();
    /// Runs `work` with no decode worker alive, then starts them again with the shown
    /// screen's pictures asked for anew: for work that may fork (opening the sound device
    /// can start a D-Bus helper), which must not happen while a worker holds the allocator.
    static void withoutWorkers(const std::function<void()>& work);
    /// A window drawing more than `kFinerFrom` pixels a design point shows the finer pictures
    /// of res/3x/ (the same pictures drawn with more pixels; sizes and layouts unchanged) in
    /// place of those it has; asked for again are the title's. Call once the window's scale
    /// is known, before the first screen is built. Returns whether the finer set is in use.
    static bool useFinerPicturesFor(float pixelsPerPoint);
    static constexpr float kFinerFrom = 2.0f;
    /// Makes on `renderer`, now, the device textures of the very large pictures the title's
    /// next screens will want (see TextureCache::reserveDeviceTextures): call before the first
    /// frame, so none is made in a frame of the title while the player looks at it.
    static void reserveLargeAhead(vmq::Renderer& renderer);
    /// What the per-frame follower does when the shown screen changes (public for checks).
    static void screenChanged();
};
