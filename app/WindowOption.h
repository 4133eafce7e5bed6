#pragma once
// The `--window WxH` value: a window size in screen points, for people and tests.

#include <optional>
#include <string>
#include <string_view>

struct WindowSize {
    int width = 0;
    int height = 0;
};

/// Each side of a --window size lies in [kMinSide, kMaxSide] screen points.
inline constexpr int kWindowMinSide = 64;
inline constexpr int kWindowMaxSide = 16384;

/// Parses "<width>x<height>" (decimal digits only, e.g. "1080x608"). On failure returns nothing
/// and sets `error` to what was expected and what was given.
[[nodiscard]] std::optional<WindowSize> parseWindowSize(std::string_view text, std::string& error);
