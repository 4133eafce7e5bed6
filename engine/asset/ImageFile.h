#pragma once
// Decoding a picture file into 32-bit pixels, safe to call from any thread (each call reads
// its own file; SDL2_image's decoders keep no shared state between files).
//
//   DecodedImage d = decodeImageFile("/game/res/image/start/bg_main.png");
//   if (!d.surface) logWarning("{}", d.error);
//
// A PNG's size is read from its header before any pixel is decoded, so a file claiming a huge
// picture is refused at once instead of allocating gigabytes.

#include <string>

struct SDL_Surface;

namespace vmq {

/// The largest picture side accepted, in pixels (the biggest sheet of the game is 2048).
inline constexpr int kMaxImageSide = 8192;

struct DecodedImage {
    /// ARGB8888 pixels, owned by the caller (SDL_FreeSurface); null on failure.
    SDL_Surface* surface = nullptr;
    /// Why it failed, naming the file.
    std::string error;
};

/// The pixels of `fullPath`, converted to SDL_PIXELFORMAT_ARGB8888.
[[nodiscard]] DecodedImage decodeImageFile(const std::string& fullPath);

/// A PNG header's picture size; false (and `error` naming the file) when the file is not a
/// PNG or its header is cut short. Used before decoding.
[[nodiscard]] bool readPngSize(const std::string& fullPath, int& width, int& height,
                               std::string& error);

/// Whether `fullPath` starts with the PNG signature.
[[nodiscard]] bool isPngFile(const std::string& fullPath);

/// Why a picture of `width` x `height` is refused before its pixels are decoded (a side over
/// kMaxImageSide), naming the file; empty when it is accepted.
[[nodiscard]] std::string refusedSize(const std::string& fullPath, long long width,
                                      long long height);

}  // namespace vmq
