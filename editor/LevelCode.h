#pragma once
// Level codes: a level file in a few hundred characters a player can paste, type or put in a
// link. A code is
//
//   '1' (the format version) + base64url, without padding, of
//       4 bytes  CRC-32 of the level file, big-endian
//       the level file, raw deflate with the preset dictionary of this format version
//
// The dictionary is the shape of the game's own level files (their map header and one object
// with every key), so the parts every file repeats cost next to nothing. Codes use only
// A-Z a-z 0-9 '-' '_' after the version: they go into a link without escaping.
//
//   const std::string code = encodeLevelCode(fileText);
//   std::string error;
//   if (auto text = decodeLevelCode(code, error)) { ... } else { show(error); }
//
// Decoding checks the form, the size and the checksum only; what the file holds is checked as
// any level file is (editor/SharedLevel.h).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace leveledit {

/// The version character every code of this format starts with.
inline constexpr char kCodeVersion = '1';
/// Longest code accepted, in characters (a full level of 1000 objects fits well inside).
inline constexpr std::size_t kMaxCodeLength = 128 * 1024;
/// Largest level file a code may unpack to, in bytes; unpacking stops there.
inline constexpr std::size_t kMaxCodeFileSize = 1024 * 1024;

/// The code of the level file text `file` (at most kMaxCodeFileSize bytes; longer text gives
/// an empty string).
[[nodiscard]] std::string encodeLevelCode(std::string_view file);

/// The level file a code holds. Spaces, tabs and line breaks around and inside the code are
/// ignored (a pasted code may be wrapped). Nothing, with `error` saying what is wrong, for a
/// code of another version, a character outside base64url, a cut or damaged code, a checksum
/// that does not match, or a file past kMaxCodeFileSize.
[[nodiscard]] std::optional<std::string> decodeLevelCode(std::string_view code, std::string& error);

}  // namespace leveledit
