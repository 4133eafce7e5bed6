/*
 * Loads a picture into an ARGB8888 surface, refusing oversized ones. A PNG is first recognised by
 * its signature and measured from its header, so the side limit applies before SDL2_image
 * allocates pixels; the decoded surface is then measured again whatever the format. Each failure
 * leaves the surface null and a message in `error`.
 */
#include "engine/asset/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <fstream>

namespace vmq {
namespace {

constexpr std::array<unsigned char, 8> kPngSignature = {0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1a, '\n'};

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

bool isPngFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    std::array<unsigned char, 8> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // A file shorter than eight bytes fails the count check, so the zero-filled rest is never
    // taken for file content.
    return in.gcount() == std::streamsize(head.size()) && head == kPngSignature;
}

std::string refusedSize(const std::string& fullPath, long long width, long long height) {
    // The limit is inclusive: a side of 8192 passes, 8193 is refused. The empty string means
    // accepted, which decodeImageFile relies on.
    if (width <= kMaxImageSide && height <= kMaxImageSide) return {};
    return fmt::format("picture '{}' is {} x {} pixels, more than {} on a side: refused", fullPath,
                       width, height, kMaxImageSide);
}

bool readPngSize(const std::string& fullPath, int& width, int& height, std::string& error) {
    // Signature (8), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
    std::ifstream in(fullPath, std::ios::binary);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    if (in.gcount() != std::streamsize(head.size()) ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), head.begin())) {
        error = fmt::format("picture '{}' is not a PNG file", fullPath);
        return false;
    }
    // Bytes 8 to 11 hold the chunk length, so the type starts at 12, the width at 16 and the
    // height at 20.
    if (std::string(reinterpret_cast<const char*>(head.data()) + 12, 4) != "IHDR") {
        error = fmt::format("picture '{}': its PNG header has no IHDR chunk first", fullPath);
        return false;
    }
    // PNG stores the high byte first: 00 00 08 00 reads as 2048.
    const uint32_t w = bigEndian32(head.data() + 16);
    const uint32_t h = bigEndian32(head.data() + 20);
    // PNG allows up to 2^31 - 1; clamp into int before anyone multiplies.
    width = int(std::min<uint32_t>(w, 0x7fffffffu));
    height = int(std::min<uint32_t>(h, 0x7fffffffu));
    return true;
}

DecodedImage decodeImageFile(const std::string& fullPath) {
    DecodedImage out;
    // Doubles as test and report: when it returns true, out.error already holds the message and
    // the caller only has to return `out`.
    auto tooBig = [&](long long w, long long h) {
        out.error = refusedSize(fullPath, w, h);
        return !out.error.empty();
    };
    if (isPngFile(fullPath)) {
        int w = 0, h = 0;
        if (!readPngSize(fullPath, w, h, out.error)) return out;
        if (tooBig(w, h)) return out;
    }
    // Other formats SDL2_image reads are checked once decoded (the game ships only PNGs).
    SDL_Surface* s = IMG_Load(fullPath.c_str());
    if (!s) {
        out.error = fmt::format("picture '{}' cannot be decoded: {}", fullPath, IMG_GetError());
        return out;
    }
    if (tooBig(s->w, s->h)) {
        // `out` does not hold the surface yet, so it must be freed here or it would leak.
        SDL_FreeSurface(s);
        return out;
    }
    // The conversion makes a new surface, so the old one is freed whether or not it succeeded. A
    // surface already in this format is handed over as it is.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!rgba) {
            out.error =
                fmt::format("picture '{}' cannot be converted: {}", fullPath, SDL_GetError());
            return out;
        }
        s = rgba;
    }
    out.surface = s;
    return out;
}

}  // namespace vmq
