/*
 * Turns the text of a tile layer into one 32-bit id per cell. CSV goes straight to decodeCsv;
 * base64 text becomes bytes, is inflated if a compression is named, and is then assembled into
 * ids. Each path accepts exactly the count the layer holds, neither more nor fewer. Failures come
 * back as nothing with the reason in error, except from decodeBase64, which has no error text and
 * leaves decode to supply it.
 */
#include "engine/asset/TmxTileDecoder.h"

#include <fmt/format.h>
#include <zlib.h>
#include <array>
#include <cctype>
#include <charconv>

namespace vmq {

namespace {

// Maps a character to its 6-bit value, with -1 for everything outside the alphabet. That includes
// '=' and blanks, so decodeBase64 must handle those before the lookup.
constexpr std::array<int8_t, 256> makeBase64Table() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr std::array<int8_t, 256> kBase64 = makeBase64Table();

bool isBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

std::optional<std::vector<uint32_t>> decodeCsv(std::string_view text, size_t count,
                                               std::string& error) {
    std::vector<uint32_t> out;
    out.reserve(count);
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        if (i >= text.size()) break;
        uint32_t v = 0;
        // Parsing into an unsigned 32-bit value leaves room for the flip flags: 2147483649 is tile
        // 1 with the horizontal flag. A minus sign, an empty field as in "1,,2" or a number past
        // 32 bits fails here.
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
        if (ec != std::errc()) {
            error = fmt::format("CSV tile data: not a tile id at character {}", i);
            return std::nullopt;
        }
        // Tested before the push, so surplus text is refused at the first extra id and the vector
        // never outgrows its reservation.
        if (out.size() == count) {
            error = fmt::format("CSV tile data: more than the {} tiles the layer holds", count);
            return std::nullopt;
        }
        out.push_back(v);
        i = static_cast<size_t>(end - text.data());
        while (i < text.size() && isBlank(text[i])) ++i;
        if (i < text.size()) {
            if (text[i] != ',') {
                error = fmt::format("CSV tile data: expected ',' at character {}", i);
                return std::nullopt;
            }
            // A comma may end the text: after "1,2," the loop simply stops with two ids.
            ++i;
        }
    }
    if (out.size() != count) {
        error = fmt::format("CSV tile data: expected {} tiles, found {}", count, out.size());
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<std::string> TmxTileDecoder::decodeBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    int symbols = 0;
    bool padding = false;
    for (const char c : text) {
        if (isBlank(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
        const int8_t v = kBase64[static_cast<unsigned char>(c)];
        if (v < 0 || padding) return std::nullopt;  // nothing may follow the padding
        // Bits already written out stay in acc and drift off the top. At most 12 low bits are
        // pending at once, and the 0xff mask below hides the older ones.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        ++symbols;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xff));
        }
    }
    // One leftover symbol carries 6 bits, too few for a byte. Two leftover symbols give one byte
    // and three give two; their spare low bits are dropped.
    if (symbols % 4 == 1) return std::nullopt;
    return out;
}

std::optional<std::string> TmxTileDecoder::inflate(std::string_view data, bool gzip,
                                                   size_t expectedBytes, std::string& error) {
    z_stream zs{};
    // 15 is zlib's largest window size; adding 16 makes it expect a gzip wrapper instead of a zlib
    // one.
    if (inflateInit2(&zs, gzip ? 15 + 16 : 15) != Z_OK) {
        error = "cannot start the inflater";
        return std::nullopt;
    }
    // One byte more than expected, so an over-long stream shows itself without growing.
    std::string out(expectedBytes + 1, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    // Z_FINISH asks for the whole stream in one call, which suits a buffer that is already full
    // size.
    const int rc = ::inflate(&zs, Z_FINISH);
    const size_t produced = out.size() - zs.avail_out;
    // Copied before inflateEnd tears the stream down; msg stays null when zlib has no text to
    // give.
    const std::string zmsg = zs.msg ? zs.msg : "no end of stream";
    inflateEnd(&zs);
    // Must come before the rc test: a long stream that fills the spare byte also ends in
    // Z_BUF_ERROR and would otherwise be reported as ending early.
    if (produced > expectedBytes) {
        error = fmt::format("compressed tile data inflates past the {} bytes the layer holds",
                            expectedBytes);
        return std::nullopt;
    }
    if (rc != Z_STREAM_END) {
        error = rc == Z_BUF_ERROR ? std::string("compressed tile data ends early")
                                  : fmt::format("compressed tile data is damaged ({})", zmsg);
        return std::nullopt;
    }
    if (produced != expectedBytes) {
        error = fmt::format("compressed tile data holds {} bytes, expected {}", produced,
                            expectedBytes);
        return std::nullopt;
    }
    out.resize(produced);
    return out;
}

std::optional<std::vector<uint32_t>> TmxTileDecoder::decode(std::string_view text,
                                                            std::string_view encoding,
                                                            std::string_view compression,
                                                            size_t count, std::string& error) {
    if (encoding == "csv") {
        if (!compression.empty()) {
            error = fmt::format("CSV tile data cannot be compressed ('{}')", compression);
            return std::nullopt;
        }
        return decodeCsv(text, count, error);
    }
    if (encoding != "base64") {
        error = fmt::format("unknown tile data encoding '{}'", encoding);
        return std::nullopt;
    }
    if (!compression.empty() && compression != "zlib" && compression != "gzip") {
        error = fmt::format("unknown tile data compression '{}'", compression);
        return std::nullopt;
    }
    auto bytes = decodeBase64(text);
    if (!bytes) {
        error = "tile data is not valid base64";
        return std::nullopt;
    }
    // Each id takes four bytes, so a 40 by 30 layer needs 4800.
    const size_t expected = count * 4;
    if (!compression.empty()) {
        // inflate checks the length and sets error itself; uncompressed bytes get their length
        // check in the branch below.
        bytes = inflate(*bytes, compression == "gzip", expected, error);
        if (!bytes) return std::nullopt;
    } else if (bytes->size() != expected) {
        error = fmt::format("tile data holds {} bytes, expected {}", bytes->size(), expected);
        return std::nullopt;
    }
    std::vector<uint32_t> gids(count);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes->data());
    for (size_t i = 0; i < count; ++i) {
        // Shifts make the result independent of the host's byte order, and reading unsigned bytes
        // avoids sign extension. Bytes 01 00 00 80 give 0x80000001, tile 1 flipped horizontally.
        gids[i] = static_cast<uint32_t>(p[4 * i]) | static_cast<uint32_t>(p[4 * i + 1]) << 8 |
                  static_cast<uint32_t>(p[4 * i + 2]) << 16 |
                  static_cast<uint32_t>(p[4 * i + 3]) << 24;
    }
    return gids;
}

}  // namespace vmq
