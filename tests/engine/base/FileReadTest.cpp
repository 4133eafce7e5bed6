/*
 * Exercises vmq::readFileAtMost on real files in a scratch folder. A successful read returns the
 * whole text; a refusal returns no value and puts a message in the error string, which has to
 * carry both the path and the reason. The refusals run from one table.
 */
#include "engine/base/FileRead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

TEST(FileRead, ReadsAFileWithinItsLimit) {
    coretest::ScratchDir folder;
    const fs::path file = folder.file("small.txt");
    std::ofstream(file) << "0.5 tap 1 2\n";
    std::string error;
    // The text is 12 bytes with its newline, equal to the limit, so the limit is inclusive.
    const auto text = vmq::readFileAtMost(file.string(), 12, &error);
    ASSERT_TRUE(text.has_value()) << error;
    EXPECT_EQ(*text, "0.5 tap 1 2\n");
}

// Each is refused before its bytes are read: by its size or by its type (a pipe with no writer
// would wait forever, a device never ends).
TEST(FileRead, RefusesWhatItShouldNotReadWhole) {
    coretest::ScratchDir folder;
    const fs::path sparse = folder.file("sparse.tmx");
    std::ofstream(sparse).close();
    fs::resize_file(sparse, 3ull << 30);  // 3 GB of nothing, taking no disk
    const fs::path fifo = folder.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path justOver = folder.file("over.txt");
    std::ofstream(justOver) << std::string(13, 'x');
    const struct {
        // This label also picks the limit in the loop: reworded, "one byte over" would get 32 MB
        // and no longer be refused.
        const char* what;
        std::string path;
        const char* says;
    } cases[] = {
        {"a sparse file of gigabytes", sparse.string(), "3 GB, more than the 32 MB"},
        {"one byte over", justOver.string(), "13 bytes, more than the 12 bytes"},
        {"a pipe", fifo.string(), "a pipe (FIFO), not a file"},
        {"an endless device", "/dev/zero", "a device, not a file"},
        {"a folder", folder.dir().string(), "a folder, not a file"},
        {"nothing there", folder.file("missing").string(), "No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // 32u << 20 is 33,554,432 bytes, the 32 MB of the first message.
        const std::size_t limit = std::string(c.what) == "one byte over" ? 12 : 32u << 20;
        EXPECT_FALSE(vmq::readFileAtMost(c.path, limit, &error).has_value());
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
