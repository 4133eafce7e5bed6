#pragma once
// Decodes the pictures of the screens the player can reach next while the current one is
// shown, and lets go of the pictures of screens out of reach.
//
//   PictureAhead::start(!options.headless);   // before the first scene
//
// Which pictures each screen loads, and which screens follow which, is ScreenPictures.h.
// Main thread only.

class PictureAhead {
  public:
    /// With `threaded`, starts the decode workers and follows the shown screen every frame.
    /// Without (headless runs: results must not depend on thread timing) nothing changes:
    /// each picture is decoded where it is first used and stays cached.
    static void start(bool threaded);
    /// What the per-frame follower does when the shown screen changes (public for checks).
    static void screenChanged();
};
