#pragma once
// Reading a whole file the game was given, within the size its kind of file may have: the file
// is checked before anything is read, so a huge or endless file (a device, a pipe, a sparse file
// of gigabytes) is refused at once instead of filling the memory or waiting forever.
//
//   std::string error;
//   auto text = vmq::readFileAtMost("run.txt", 16u << 20, &error);   // nothing, error said why

#include <cstddef>
#include <optional>
#include <string>

namespace vmq {

/// The bytes of `path` when it is a regular file of at most `maxBytes`. A FIFO, a device, a
/// socket or a folder is refused by its type without reading (and without waiting for a writer
/// at a pipe's other end), a larger file by its size; a file that grows past the limit while it
/// is read is refused too. On failure `error` (when given) says which file and why.
[[nodiscard]] std::optional<std::string> readFileAtMost(const std::string& path,
                                                        std::size_t maxBytes, std::string* error);

/// A size in bytes for people: "512 bytes", "4 MB", "3.2 GB".
[[nodiscard]] std::string sizeInWords(unsigned long long bytes);

}  // namespace vmq
