#pragma once
// Writes a surface as a PNG file with every step checked: the picture is encoded in memory
// first, then written out, each write and the close checked, so a full disk or a failing
// device is an error (and a cut-off file is taken away again), never a quiet success.

#include <string>

struct SDL_Surface;

namespace vmq {

/// Writes `surface` to `path` as PNG. False, with `error` saying what failed (naming the
/// file), when any step did.
[[nodiscard]] bool writePngFile(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace vmq
