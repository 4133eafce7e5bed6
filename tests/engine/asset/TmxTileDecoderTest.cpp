/*
 * Tests the step from the text of a map's <data> element to a list of tile ids. The helpers run
 * the decoder's stages backwards, ids to bytes, bytes to zlib, zlib to base64, so a round trip
 * must return the ids it started from. Refused input gives no result and puts the reason into a
 * string supplied by the caller, which the tests search for a fragment.
 */
#include "engine/asset/TmxTileDecoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using vmq::TmxTileDecoder;

// compressBound gives the largest size the output can need. compress then overwrites size with the
// length really used, and the resize drops the unused tail.
std::string zlibOf(const std::string& raw) {
    uLongf size = compressBound(raw.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size,
             reinterpret_cast<const Bytef*>(raw.data()), raw.size());
    out.resize(size);
    return out;
}

std::string base64Of(const std::string& bytes) {
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The cast to uint8_t comes first: where char is signed, a byte such as 0xff would otherwise
    // widen to 0xffffffff and spoil the neighbouring bits.
    const auto byte = [&bytes](size_t at) { return uint32_t{static_cast<uint8_t>(bytes[at])}; };
    std::string out;
    size_t i = 0;
    // Comparing i + 2 with the size avoids size() - 2, which would wrap around for inputs shorter
    // than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], a[v & 63]};
    }
    // One byte left over fills two characters and two become padding: "a" is 0x61, which gives 24
    // and 16, so "YQ==".
    if (bytes.size() - i == 1) {
        const uint32_t v = byte(i) << 16;
        out += {a[v >> 18], a[(v >> 12) & 63], '=', '='};
    } else if (bytes.size() - i == 2) {
        const uint32_t v = byte(i) << 16 | byte(i + 1) << 8;
        out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], '='};
    }
    return out;
}

// Tile ids are stored as four bytes, lowest first: 0x80000002 becomes 02 00 00 80. Shifting keeps
// this independent of the machine's byte order.
std::string idsAsBytes(const std::vector<uint32_t>& ids) {
    std::string s;
    for (uint32_t v : ids)
        for (int b = 0; b < 4; ++b) s.push_back(static_cast<char>((v >> (8 * b)) & 0xff));
    return s;
}

TEST(TmxTileDecoder, Base64RoundTripsEveryTailLength) {
    for (const std::string s : {"", "a", "ab", "abc", "abcd", "\xff\x00\x10"}) {
        const auto got = TmxTileDecoder::decodeBase64(base64Of(s));
        ASSERT_TRUE(got) << s;
        EXPECT_EQ(*got, s);
    }
    // Whitespace between characters is skipped, since map files often indent their tile data.
    EXPECT_EQ(TmxTileDecoder::decodeBase64(" YW\nJj "), "abc");
    EXPECT_FALSE(TmxTileDecoder::decodeBase64("YW*j"));
    // One character carries just 6 bits, too few for a byte.
    EXPECT_FALSE(TmxTileDecoder::decodeBase64("Y"));
    EXPECT_FALSE(TmxTileDecoder::decodeBase64("YQ==YQ"));
}

TEST(TmxTileDecoder, ZlibLayerKeepsFlipFlags) {
    const std::vector<uint32_t> ids = {1, 0x80000002u, 0, 0x40000003u};
    std::string why;
    const auto got =
        TmxTileDecoder::decode(base64Of(zlibOf(idsAsBytes(ids))), "base64", "zlib", 4, why);
    ASSERT_TRUE(got) << why;
    EXPECT_EQ(*got, ids);
}

TEST(TmxTileDecoder, RefusesAStreamThatInflatesPastTheLayer) {
    // A 4 MB run of zeros compresses to a few KB: a small file must not become a big buffer.
    const std::string bomb = base64Of(zlibOf(std::string(4u << 20, '\0')));
    std::string why;
    // 16 tiles need 64 bytes, so inflating has to stop there and not after 4,194,304.
    EXPECT_FALSE(TmxTileDecoder::decode(bomb, "base64", "zlib", 16, why));
    EXPECT_NE(why.find("inflates past"), std::string::npos) << why;
}

// The count is in tiles, not bytes.
struct BadData {
    const char* text;
    const char* encoding;
    const char* compression;
    size_t count;
    const char* message;
};

class TmxTileDecoderRefuses : public ::testing::TestWithParam<BadData> {};

TEST_P(TmxTileDecoderRefuses, WithAMessage) {
    const BadData& c = GetParam();
    std::string why;
    EXPECT_FALSE(TmxTileDecoder::decode(c.text, c.encoding, c.compression, c.count, why));
    EXPECT_NE(why.find(c.message), std::string::npos) << why;
}

// "AAAA" decodes to 3 bytes while two tiles need 2 * 4 = 8. "AAAAAAAA" is valid base64 for six
// zero bytes, but these do not form a zlib header, so that row reaches the inflating stage and
// fails there.
INSTANTIATE_TEST_SUITE_P(
    Table, TmxTileDecoderRefuses,
    ::testing::Values(BadData{"1,2,3", "csv", "", 4, "expected 4 tiles, found 3"},
                      BadData{"1,2,3,4,5", "csv", "", 4, "more than the 4 tiles"},
                      BadData{"1,x,3,4", "csv", "", 4, "not a tile id"},
                      BadData{"1 2", "csv", "", 2, "expected ','"},
                      BadData{"AAAA", "base64", "zstd", 1, "unknown tile data compression 'zstd'"},
                      BadData{"AAAA", "hex", "", 1, "unknown tile data encoding 'hex'"},
                      BadData{"AAAA", "base64", "", 2, "holds 3 bytes, expected 8"},
                      BadData{"!!!!", "base64", "", 1, "not valid base64"},
                      BadData{"AAAAAAAA", "base64", "zlib", 1, "damaged"},
                      BadData{"AAAA", "base64", "gzip", 1, "compressed tile data"}));

}  // namespace
