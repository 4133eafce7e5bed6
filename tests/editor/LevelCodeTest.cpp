/*
 * Turns level files into share codes and back with encodeLevelCode and decodeLevelCode, and checks
 * the reason given for each refused code. Most of the bad codes are made by spoiling a good one,
 * while packedByHand builds those the encoder would not write. Decoding reports through an
 * optional and an error text, and encoding reports a file that is too large with an empty code.
 */
#include "editor/LevelCode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// A file that cannot be opened gives an empty string rather than an error, so a caller should
// check for that before trusting a round trip.
std::string readLevel(int stage) {
    std::ifstream in(std::string(VMQ_SOURCE_DIR) + "/res/tmx/stage" + std::to_string(stage) +
                     ".tmx");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Drops the reason, for cases that compare just the file; a refused code gives nullopt, which
// equals no string.
std::optional<std::string> decode(std::string_view code) {
    std::string error;
    return leveledit::decodeLevelCode(code, error);
}

/// A code packed by hand (no dictionary, which unpacks all the same) around `file`, with a
/// checksum of 0: for codes the encoder never writes.
std::string packedByHand(const std::string& file) {
    // The checksum takes the first four bytes, ahead of the packed file.
    std::string bytes(4, '\0');
    z_stream z{};
    // Negative window bits mean raw deflate, with no zlib header or trailer. deflateBound gives
    // room for the worst case, so the single deflate call with Z_FINISH below can write the whole
    // stream.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, file.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data()));
    z.avail_in = static_cast<uInt>(file.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    bytes += out;
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string code = "1";
    unsigned acc = 0;
    int bits = 0;
    // Regroups bytes of 8 bits into characters of 6. Three bytes make four characters: after the
    // first byte 2 bits wait, after the second 4, after the third none. Bits already written may
    // shift out of the top of acc without harm, since at most 12 are waiting at a time. The cast
    // keeps bytes above 127 from spreading their sign bit.
    for (const char ch : bytes) {
        acc = (acc << 8) | static_cast<unsigned char>(ch);
        bits += 8;
        while (bits >= 6) code.push_back(abc[(acc >> (bits -= 6)) & 63]);
    }
    // The last 2 or 4 bits go to the top of a final character, filled up with zeros; no padding
    // sign follows.
    if (bits > 0) code.push_back(abc[(acc << (6 - bits)) & 63]);
    return code;
}

TEST(LevelCode, GameLevelsGoThereAndBackUnchangedInUrlSafeText) {
    for (const int stage : {1, 12, 24, 36, 48}) {
        SCOPED_TRACE(stage);
        const std::string file = readLevel(stage);
        ASSERT_FALSE(file.empty());
        const std::string code = leveledit::encodeLevelCode(file);
        ASSERT_FALSE(code.empty());
        EXPECT_EQ(code.front(), leveledit::kCodeVersion);
        EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789-_"),
                  std::string::npos);
        // The game's levels fit in a few hundred characters.
        EXPECT_LT(code.size(), 600u);
        EXPECT_EQ(decode(code), file);
    }
}

TEST(LevelCode, APastedCodeMayBeWrappedOrPadded) {
    const std::string code = leveledit::encodeLevelCode(readLevel(3));
    std::string wrapped = "  \r\n";
    for (std::size_t i = 0; i < code.size(); i += 40) wrapped += code.substr(i, 40) + "\r\n\t";
    EXPECT_EQ(decode(wrapped), readLevel(3));
}

TEST(LevelCode, BadCodesAreRefusedWithAReason) {
    const std::string good = leveledit::encodeLevelCode(readLevel(5));
    std::string flipped = good;
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    // Character 0 is the version, and the 32 checksum bits start at character 1, so character 2
    // changes the sum and leaves the packed file as it was.
    std::string badSum = good;
    badSum[2] = badSum[2] == 'A' ? 'B' : 'A';  // inside the checksum bytes
    // Each reason is matched by a fragment of its text. The file of spaces is one byte over the
    // limit yet packs very small, so it tests the limit on the unpacked size and not the one on
    // the code's length.
    const struct {
        const char* what;
        std::string code;
        const char* says;
    } cases[] = {
        {"empty", "", "empty"},
        {"blank", " \n\t", "empty"},
        {"another version", "2" + good.substr(1), "starts with '1'"},
        {"a link's text", "index.html#level=" + good, "starts with '1'"},
        {"a character outside the alphabet", good.substr(0, 10) + "+" + good.substr(10),
         "character"},
        {"one character left over", good + "A", "cut off"},
        {"cut short", good.substr(0, good.size() - 8), "cut off"},
        {"only the version", "1", "too short"},
        {"a changed character", flipped, "damaged"},
        {"a changed checksum", badSum, "checksum"},
        {"too long", "1" + std::string(leveledit::kMaxCodeLength, 'A'), "longer than"},
        {"a huge file in a small code",
         packedByHand(std::string(leveledit::kMaxCodeFileSize + 1, ' ')), "more than"},
        {"a good file under a wrong checksum", packedByHand("<map/>"), "checksum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(leveledit::decodeLevelCode(c.code, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // The largest file a code holds goes through; one byte more is not packed at all.
    const std::string largest(leveledit::kMaxCodeFileSize, ' ');
    EXPECT_EQ(decode(leveledit::encodeLevelCode(largest)), largest);
    EXPECT_TRUE(leveledit::encodeLevelCode(largest + ' ').empty());
}

}  // namespace
