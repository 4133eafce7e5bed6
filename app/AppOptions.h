#pragma once
// The command line of the game executable, for people and for tests.

#include <filesystem>
#include <optional>
#include <string>

#include "app/WindowOption.h"

namespace CLI {
class App;
}

struct AppOptions {
    /// Level to open (1..48); nothing opens the first screen (level 1 until menus exist).
    std::optional<int> level;
    /// Play the level in extreme mode.
    bool extreme = false;
    /// No window, no audio device, fixed 1/60 s frames as fast as possible.
    bool headless = false;
    /// Headless: simulate a display of this many frames a second (its frames run the game
    /// steps due by then, as a window's do); nothing runs one step per frame.
    std::optional<double> displayRate;
    /// Game seconds to run before exiting; nothing runs until the window closes (or, with a
    /// script, until shortly after its last event when headless).
    std::optional<double> runFor;
    /// Seeds the random generators instead of the time, so runs repeat.
    std::optional<long> seed;
    /// Folder of the save store; nothing uses the user data folder.
    std::optional<std::filesystem::path> dataDir;
    /// Folder that holds res/; nothing looks next to the binary, then the installed data folder.
    std::optional<std::filesystem::path> resRoot;
    /// Window size at start (headless: the frame's pixel size); nothing picks one from the
    /// display (headless: 1080 × 608).
    std::optional<WindowSize> window;
    /// Writes a PNG of the last frame here at exit.
    std::optional<std::filesystem::path> screenshot;
    /// Input events at game times (see docs/formats.md).
    std::optional<std::filesystem::path> script;
    /// Writes every tap and back key of the run here, as a script with a header.
    std::optional<std::filesystem::path> record;
    /// A level code to play (a player's own level; no heart is spent).
    std::optional<std::string> playCode;
    /// A level file whose code is printed; the game does not start.
    std::optional<std::filesystem::path> codeOf;
    /// A level file (or "-": standard input) to prove winnable with three stars; the game
    /// does not start.
    std::optional<std::string> prove;
    /// With prove: work in slices of this many ms, one a frame.
    double proveSliceMs = 0;
    /// Java class path for the embedded JVM that hosts the platform bridge.
    std::optional<std::string> javaClassPath;
};

/// Declares every option on `app`, filling `options` when app.parse runs.
void addAppOptions(CLI::App& app, AppOptions& options);
