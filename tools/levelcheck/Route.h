#pragma once
// A winning route: the frames at which to tap, with each tap's timing window, and its --script
// file (the form `vmqotl --headless --level N --script FILE` replays).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct RouteTap {
    long frame = 0;   ///< the tap goes with the frame that follows this many level frames
    int window = -1;  ///< frames of tap time around it that still land the same; -1 untimed
};

struct Route {
    int stage = 0;
    std::vector<RouteTap> taps;
    long length = 0;  ///< level frames until the goal is reached

    /// Narrowest timing window of the timed taps, in frames; -1 when no tap is timed.
    [[nodiscard]] int narrowest() const;
    /// Seconds of game time at which the script must tap for the level frame `frame`.
    [[nodiscard]] static double scriptTime(long frame);
    /// The level frame a script time stands for (the inverse of scriptTime).
    [[nodiscard]] static long frameFor(double seconds);

    /// The --script text, with a header naming the level and its figures.
    [[nodiscard]] std::string script(int roses, int rosesTotal) const;
    /// Writes script() to `file`; false (with `error`) when it cannot.
    [[nodiscard]] bool write(const std::filesystem::path& file, int roses, int rosesTotal,
                             std::string& error) const;
    /// Reads the taps of a route file written by write(); nothing (with `error`) on failure.
    [[nodiscard]] static std::optional<Route> read(const std::filesystem::path& file, int stage,
                                                   std::string& error);
};

/// Frames to milliseconds (1/60 s frames).
[[nodiscard]] inline int framesToMs(int frames) {
    return frames * 1000 / 60;
}
