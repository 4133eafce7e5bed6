#pragma once
// Decodes the text of a TMX <data> element into global tile ids: CSV, or base64 of
// little-endian 32-bit ids, plain or compressed with zlib or gzip.
// The decoded size must be exactly what the layer holds, so a hostile stream cannot inflate
// into a huge buffer: inflation stops at the expected size and anything more is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vmq {

class TmxTileDecoder {
  public:
    /// `encoding` is "csv" or "base64"; `compression` is "", "zlib" or "gzip".
    /// `count` is width × height of the layer. On failure returns nothing and sets `error`
    /// to what is wrong ("unknown compression 'zstd'", "expected 1200 tiles, found 1199").
    [[nodiscard]] static std::optional<std::vector<uint32_t>> decode(std::string_view text,
                                                                     std::string_view encoding,
                                                                     std::string_view compression,
                                                                     size_t count,
                                                                     std::string& error);

    /// Standard base64 (RFC 4648, '=' padding optional); blanks and newlines are skipped.
    /// Nothing for any other character or a dangling single symbol.
    [[nodiscard]] static std::optional<std::string> decodeBase64(std::string_view text);

    /// Inflates a zlib (`gzip` false) or gzip stream into exactly `expectedBytes` bytes.
    /// Nothing when the stream is damaged, shorter, or longer than that.
    [[nodiscard]] static std::optional<std::string> inflate(std::string_view data, bool gzip,
                                                            size_t expectedBytes,
                                                            std::string& error);
};

}  // namespace vmq
