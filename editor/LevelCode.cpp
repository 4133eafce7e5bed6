/*
 * Packs level text into a short text code and unpacks it again. Encoding puts a checksum of the
 * text ahead of its deflated bytes and spells the result in base64url behind the version
 * character; decoding undoes these steps in reverse and compares the checksum last, on the
 * finished text. Both directions must use the same dictionary bytes, or the data does not unpack
 * to the same text. No state is kept between calls. Failure shows as an empty string from the
 * encoder, and as no value plus a message from the decoder.
 */
#include "editor/LevelCode.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

namespace leveledit {

namespace {

// The preset dictionary of version 1: part of the format, never change it (a new dictionary
// is a new version). Deflate finds the strings nearest the end soonest, so the object's keys,
// which every object repeats, come last.
constexpr std::string_view kDictionaryV1 =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="20" height="19" tilewidth="54" tileheight="32" infinite="0" nextlayerid="2" nextobjectid="9">
 <properties>
  <property name="chapter" type="int" value="1"/>
 </properties>
 <objectgroup id="1" name="object">
  <object id="1" name="start window" x="120" y="296">
  <object id="2" name="goal window" x="960" y="296">
  <object id="3" name="rose" x="540" y="300">
  <object id="4" name="normal ring" x="120" y="389.5">
   <properties>
    <property name="type" type="int" value="0"/>
    <property name="left" type="bool" value="false"/>
    <property name="istl" type="bool" value="false"/>
    <property name="angle" type="int" value="0"/>
    <property name="scale" type="float" value="0.45"/>
    <property name="rotatetime" type="float" value="4.5"/>
    <property name="tw" type="float" value="0"/>
    <property name="th" type="float" value="0"/>
    <property name="mx" type="float" value="0"/>
    <property name="my" type="float" value="0"/>
    <property name="mt" type="float" value="0"/>
   </properties>
   <point/>
  </object>
 </objectgroup>
</map>
)";

// A character's place is its 6-bit value, so this must stay the exact inverse of sextet: 26 is
// 'a', 52 is '0', 63 is '_'.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The '+', '/' and '=' of ordinary base64 give -1, so fromBase64Url refuses text that holds them.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

std::string toBase64Url(const std::vector<unsigned char>& bytes) {
    std::string out;
    // 4n / 3 rounded up, the exact length without padding: 4 bytes need 6 characters, 5 bytes need
    // 7.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t acc = 0;
    int bits = 0;
    for (const unsigned char b : bytes) {
        // Bits already written are not cleared from acc; they move up and out of the 32-bit value,
        // and the & 63 below ignores them.
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(acc >> bits) & 63]);
        }
    }
    // Two or four bits can be left, and they become the top of a last character with zeros below.
    // The single byte 0xFF gives '_' (63), then its last bits 11 become 110000, which is 48 or
    // 'w'.
    if (bits > 0) out.push_back(kAlphabet[(acc << (6 - bits)) & 63]);
    return out;
}

/// Nothing when a character is not base64url or the text ends in the middle of a byte in a way
/// no encoder writes (one character left over, or leftover bits that are not zero).
std::optional<std::vector<unsigned char>> fromBase64Url(std::string_view text) {
    std::vector<unsigned char> out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t acc = 0;
    int bits = 0;
    for (const char c : text) {
        const int v = sextet(c);
        if (v < 0) return std::nullopt;
        // At most 12 bits are waiting at this point, so keeping 24 drops only bits already written
        // out.
        acc = ((acc << 6) | static_cast<std::uint32_t>(v)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((acc >> bits) & 0xFF));
        }
    }
    // Two characters past a group of four leave 4 bits and three leave 2, which must be zero: "_w"
    // is the byte 0xFF, but "_x" is refused. A byte sequence therefore has just one accepted
    // spelling.
    if (bits >= 6 || (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

// The length is narrowed to zlib's uInt; both callers hold the text to kMaxCodeFileSize first.
std::uint32_t crcOf(std::string_view text) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

const Bytef* dictionaryBytes() {
    return reinterpret_cast<const Bytef*>(kDictionaryV1.data());
}

}  // namespace

std::string encodeLevelCode(std::string_view file) {
    if (file.size() > kMaxCodeFileSize) return {};
    // Zeroed so that zlib finds null allocator members and uses its own allocation.
    z_stream z{};
    // Raw deflate: the checksum is ours (CRC-32 of the file), zlib's header would repeat it.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    // Has to come before the deflate call, so that even the start of the file can refer back to
    // the dictionary.
    deflateSetDictionary(&z, dictionaryBytes(), static_cast<uInt>(kDictionaryV1.size()));
    // deflateBound gives the worst case for this stream, so a single deflate call with Z_FINISH
    // has room to end. The four bytes in front are for the checksum.
    std::vector<unsigned char> bytes(4 + deflateBound(&z, static_cast<uLong>(file.size())));
    const std::uint32_t crc = crcOf(file);
    // Highest byte first: 0x12345678 is stored as 12 34 56 78, the order decodeLevelCode reads.
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data()));
    z.avail_in = static_cast<uInt>(file.size());
    z.next_out = bytes.data() + 4;
    z.avail_out = static_cast<uInt>(bytes.size() - 4);
    const int rc = deflate(&z, Z_FINISH);
    const std::size_t packed = z.total_out;
    // Ended before the result is tested, so both outcomes release zlib's memory.
    deflateEnd(&z);
    if (rc != Z_STREAM_END) return {};
    bytes.resize(4 + packed);
    return kCodeVersion + toBase64Url(bytes);
}

// The message is written only on failure; on success error keeps what the caller had in it.
std::optional<std::string> decodeLevelCode(std::string_view code, std::string& error) {
    std::string compact;
    compact.reserve(code.size() < kMaxCodeLength ? code.size() : kMaxCodeLength);
    for (const char c : code) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        // Tested before the push, so exactly kMaxCodeLength characters pass, the version included.
        // Skipped whitespace does not count.
        if (compact.size() == kMaxCodeLength) {
            error =
                "the level code is longer than " + std::to_string(kMaxCodeLength) + " characters";
            return std::nullopt;
        }
        compact.push_back(c);
    }
    if (compact.empty()) {
        error = "the level code is empty";
        return std::nullopt;
    }
    if (compact.front() != kCodeVersion) {
        error = "not a level code of this game (a code starts with '1')";
        return std::nullopt;
    }
    const auto bytes = fromBase64Url(std::string_view(compact).substr(1));
    if (!bytes) {
        error =
            "the level code holds a character other than A-Z, a-z, 0-9, '-' and '_', or "
            "it is cut off";
        return std::nullopt;
    }
    // Four bytes of checksum and at least one of packed data; the reads below rely on this.
    if (bytes->size() < 5) {
        error = "the level code is too short to hold a level";
        return std::nullopt;
    }
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < 4; ++i) crc = (crc << 8) | (*bytes)[i];

    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) {
        error = "the level code could not be unpacked (out of memory)";
        return std::nullopt;
    }
    inflateSetDictionary(&z, dictionaryBytes(), static_cast<uInt>(kDictionaryV1.size()));
    std::string file;
    std::array<char, 16 * 1024> chunk{};
    z.next_in = const_cast<Bytef*>(bytes->data() + 4);
    z.avail_in = static_cast<uInt>(bytes->size() - 4);
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t got = chunk.size() - z.avail_out;
        // Checked before appending, so a small code that expands enormously stops within one chunk
        // of the limit and file itself does not pass it.
        if (file.size() + got > kMaxCodeFileSize) {
            inflateEnd(&z);
            error = "the level code unpacks to more than " + std::to_string(kMaxCodeFileSize) +
                    " bytes";
            return std::nullopt;
        }
        file.append(chunk.data(), got);
        // No progress with input left over means the data is cut off.
        if (rc == Z_BUF_ERROR || (rc == Z_OK && got == 0 && z.avail_in == 0)) break;
    }
    // Bytes left over after the end of the stream are refused too, not ignored.
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) {
        error = "the level code is damaged or cut off (its packed data does not unpack)";
        return std::nullopt;
    }
    // Changed characters can still unpack to some text, and this comparison is what catches them.
    if (crcOf(file) != crc) {
        error = "the level code is damaged (its checksum does not match)";
        return std::nullopt;
    }
    return file;
}

}  // namespace leveledit
