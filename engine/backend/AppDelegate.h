#pragma once
// What the game tells the application loop: how to start, and what to do when it goes to the
// background and comes back (by default: stop and restart the animation loop).

namespace vmq {

class AppDelegate {
  public:
    virtual ~AppDelegate() = default;
    /// Called once the video subsystem is up, before the window and its renderer are made
    /// (which takes tens of milliseconds): work that can run beside that starts here.
    /// Not called headless.
    virtual void applicationWillOpenWindow() {}
    /// Where the loop launches over frames (a browser, see MainLoop.h): called once a frame
    /// after the renderer is made and before applicationDidFinishLaunching, until it returns
    /// 1. Each call does one short piece of what the first scene would otherwise do all at
    /// once (decoding and uploading one of its pictures) and returns how much is done, 0..1.
    /// Never called elsewhere. Default: nothing to do.
    virtual double prepareLaunch() { return 1.0; }
    /// Builds and runs the first scene. False ends the program (exit code 1).
    virtual bool applicationDidFinishLaunching() = 0;
    /// Minimised (or the phone's home button). Default: Director::stopAnimation().
    virtual void applicationDidEnterBackground();
    /// Restored. Default: Director::startAnimation().
    virtual void applicationWillEnterForeground();
};

}  // namespace vmq
