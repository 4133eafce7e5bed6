// Pictures from file to cache: the size check before decoding, one texture per file however it
// is named, and decoding ahead on worker threads.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/asset/DecodeQueue.h"
#include "engine/asset/FileUtils.h"
#include "engine/asset/ImageFile.h"
#include "engine/asset/Texture.h"
#include "engine/asset/TextureCache.h"
#include "engine/director/Director.h"
#include "engine/testing/LogCapture.h"
#include "tests/engine/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// A PNG signature and an IHDR chunk claiming `w` × `h`, and nothing after: what a hostile or
// broken file needs to make a decoder allocate for the claimed size.
void writePngHeader(const fs::path& file, uint32_t w, uint32_t h) {
    std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
    for (const int c : {8, 6, 0, 0, 0, 0, 0, 0, 0})  // RGBA, CRC left 0
        b.push_back(static_cast<unsigned char>(c));
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Writes a real, decodable picture in one opaque colour. A failed ASSERT here marks the test as
// failed but leaves just this helper; the calling test goes on.
void writePng(const fs::path& file, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class PictureLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_ / "res" / "bg");
        vmq::FileUtils::instance().reset();
        vmq::FileUtils::instance().setResourceRoot(dir_.string());
        vmq::Director::instance().reset();
    }
    void TearDown() override {
        vmq::Director::instance().reset();
        vmq::Director::instance().textureCache().startDecodeWorkers(0);
        vmq::Director::instance().textureCache().setLoadObserver(nullptr);
        vmq::Director::instance().textureCache().setPixelsOnDemand(false);
        vmq::FileUtils::instance().reset();
    }
    const coretest::ScratchDir scratch_;
    const fs::path dir_ = scratch_.dir();
};

TEST_F(PictureLoading, SizeIsCheckedFromTheHeaderBeforeDecoding) {
    struct Case {
        uint32_t w, h;
        bool refused;  // for its size (the others fail later: the header has no pixels)
    };
    // The limit is 8192 on either side, inclusive: 8193 is refused as width and as height, 8192 ×
    // 8192 is not. The width 0xffffffff would be -1 in a signed 32-bit number and so could slip
    // past a plain "greater than" check.
    for (const Case& c : {Case{40000, 40000, true}, Case{8193, 16, true}, Case{16, 8193, true},
                          Case{0xffffffffu, 1, true}, Case{8192, 8192, false}, Case{4, 4, false}}) {
        const fs::path file = dir_ / "res" / "huge.png";
        writePngHeader(file, c.w, c.h);
        // A fresh capture for each case, so a refusal logged for the one before can't satisfy this
        // one. All six loads return null, which makes the log the one way to tell a refusal for
        // size from a later failure.
        vmq::testing::LogCapture log;
        EXPECT_EQ(vmq::Texture::createFromFile(file.string()), nullptr);
        EXPECT_TRUE(log.contains(file.string())) << log.all();
        EXPECT_EQ(log.contains("more than 8192 on a side"), c.refused)
            << c.w << " x " << c.h << ": " << log.all();
    }
}

TEST_F(PictureLoading, CutShortOrForeignFilesSayWhichFile) {
    // Six of the eight signature bytes; the other file has no signature at all. Both must give a
    // null surface and an error that names the file.
    const fs::path cut = dir_ / "res" / "cut.png";
    std::ofstream(cut, std::ios::binary) << "\x89PNG\r\n";
    const fs::path text = dir_ / "res" / "text.png";
    std::ofstream(text) << "not a picture at all";
    for (const fs::path& f : {cut, text}) {
        const vmq::DecodedImage d = vmq::decodeImageFile(f.string());
        EXPECT_EQ(d.surface, nullptr);
        EXPECT_NE(d.error.find(f.string()), std::string::npos) << d.error;
    }
}

TEST_F(PictureLoading, OneTexturePerFileHoweverItIsNamed) {
    writePng(dir_ / "res" / "bg" / "a.png", 8, 4);
    vmq::TextureCache& cache = vmq::Director::instance().textureCache();
    int decodes = 0;
    cache.setLoadObserver([&](const std::string&) { ++decodes; });
    // The first name is found through the search path, the second from the resource root, and the
    // third reduces to the second once "." and ".." are resolved. Equal pointers mean one shared
    // texture, and the observer must have counted a single decode.
    vmq::RefPtr<vmq::Texture> viaSearchPath = cache.addImage("bg/a.png");
    vmq::RefPtr<vmq::Texture> viaRoot = cache.addImage("res/bg/a.png");
    vmq::RefPtr<vmq::Texture> dotted = cache.addImage("res/./bg/../bg/a.png");
    ASSERT_NE(viaSearchPath, nullptr);
    EXPECT_EQ(viaSearchPath, viaRoot);
    EXPECT_EQ(viaSearchPath, dotted);
    EXPECT_EQ(cache.getTextureForKey("res/bg/a.png"), viaSearchPath.get());
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(viaSearchPath->width(), 8);
}

// A large window's finer set: a picture with a finer twin is decoded from it and keeps the
// plain picture's size, so whatever measures it (sprites, sheets, layouts) sees no change; a
// picture without a twin stays as it is; decodes asked for before the choice are not mixed in.
TEST_F(PictureLoading, TheFinerSetKeepsThePlainSizesWithMorePixels) {
    fs::create_directories(dir_ / "res" / "3x" / "bg");
    writePng(dir_ / "res" / "bg" / "a.png", 8, 4);
    writePng(dir_ / "res" / "3x" / "bg" / "a.png", 12, 6);
    writePng(dir_ / "res" / "bg" / "b.png", 10, 2);
    vmq::TextureCache& cache = vmq::Director::instance().textureCache();
    const std::string plain = (dir_ / "res").lexically_normal().string() + "/";
    cache.useFinerSet(plain, plain + "3x/");
    struct Case {
        const char* name;
        int w, h, pw, ph;
    };
    for (const Case& c : {Case{"bg/a.png", 8, 4, 12, 6}, Case{"res/bg/b.png", 10, 2, 10, 2}}) {
        const vmq::RefPtr<vmq::Texture> t = cache.addImage(c.name);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->size(), vmq::Size(float(c.w), float(c.h))) << c.name;
        EXPECT_EQ(t->pixelWidth(), c.pw) << c.name;
        EXPECT_EQ(t->pixelHeight(), c.ph) << c.name;
    }
    EXPECT_EQ(cache.sourceFor(cache.keyFor("bg/a.png")), plain + "3x/bg/a.png");
    cache.useFinerSet("", "");
}

TEST_F(PictureLoading, WorkersDecodeAheadAndAddImageTakesTheirResult) {
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back("bg/p" + std::to_string(i) + ".png");
        // Widths run from 16 to 21, so a width tells which picture came back and a mix-up between
        // results would be noticed.
        writePng(dir_ / "res" / names.back(), 16 + i, 8);
    }
    writePngHeader(dir_ / "res" / "bg" / "huge.png", 40000, 40000);
    names.push_back("bg/huge.png");
    names.push_back("bg/missing.png");
    vmq::TextureCache& cache = vmq::Director::instance().textureCache();
    cache.startDecodeWorkers(2);
    if (!cache.decodesAhead()) GTEST_SKIP() << "built without decode threads";
    std::vector<std::string> decoded;
    cache.setLoadObserver([&](const std::string& f) { decoded.push_back(f); });
    cache.prefetch(names);
    vmq::testing::LogCapture log;
    // Each reference ends with its turn of the loop, leaving the cache as sole holder, which the
    // release check below depends on.
    for (int i = 5; i >= 0; --i) {  // taken in another order than asked
        vmq::RefPtr<vmq::Texture> t = cache.addImage(names[size_t(i)]);
        ASSERT_NE(t, nullptr) << names[size_t(i)];
        EXPECT_EQ(t->width(), 16 + i);
    }
    EXPECT_EQ(cache.addImage("bg/huge.png"), nullptr);
    // The oversized file was both asked for ahead and added, yet it is reported once. It does not
    // count as a load either: the observer saw just the six real pictures.
    EXPECT_EQ(log.count("huge.png"), 1) << log.all();
    EXPECT_EQ(decoded.size(), 6u);
    // Nothing holds them but the cache: dropped unless kept.
    EXPECT_EQ(cache.releaseUnused({"bg/p0.png", "res/bg/p1.png"}), 4u);
    // The two kept names use different spellings, one short and one from the root, and both must
    // match. Six textures less p0 and p1 makes the four dropped, p2 among them.
    EXPECT_NE(cache.getTextureForKey("bg/p1.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("bg/p2.png"), nullptr);
}

TEST_F(PictureLoading, OnDemandAPictureIsSizedFromItsHeaderAndDecodedWhenFirstWanted) {
    writePng(dir_ / "res" / "bg" / "a.png", 12, 6);
    writePngHeader(dir_ / "res" / "bg" / "huge.png", 9000, 16);
    writePngHeader(dir_ / "res" / "bg" / "body.png", 4, 4);  // a header and no pixels
    writePng(dir_ / "res" / "bg" / "changed.png", 5, 5);
    vmq::TextureCache& cache = vmq::Director::instance().textureCache();
    cache.setPixelsOnDemand(true);
    int loads = 0;
    cache.setLoadObserver([&](const std::string&) { ++loads; });
    vmq::testing::LogCapture log;

    vmq::RefPtr<vmq::Texture> a = cache.addImage("bg/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 12);
    EXPECT_EQ(a->height(), 6);
    EXPECT_FALSE(a->hasPixels());
    EXPECT_EQ(loads, 1);
    SDL_Surface* pixels = a->surface();  // wanted: decoded now, once
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->w, 12);
    EXPECT_EQ(a->surface(), pixels);

    // Refused for its size as an eager decode refuses it.
    EXPECT_EQ(cache.addImage("bg/huge.png"), nullptr);
    EXPECT_TRUE(log.contains("more than 8192 on a side")) << log.all();

    // Broken past its header: a texture of its size, whose pixels fail, naming the file, once.
    vmq::RefPtr<vmq::Texture> body = cache.addImage("bg/body.png");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->width(), 4);
    EXPECT_EQ(body->surface(), nullptr);
    EXPECT_EQ(body->surface(), nullptr);
    EXPECT_EQ(log.count("body.png"), 1) << log.all();

    // A file replaced by one of another size before its pixels are wanted: not drawn, since
    // every layout and upload works with the size first read.
    vmq::RefPtr<vmq::Texture> changed = cache.addImage("bg/changed.png");
    ASSERT_NE(changed, nullptr);
    writePng(dir_ / "res" / "bg" / "changed.png", 50, 5);
    EXPECT_EQ(changed->surface(), nullptr);
    EXPECT_TRUE(log.contains("its header said 5 x 5")) << log.all();
    EXPECT_EQ(changed->width(), 5);

    cache.setPixelsOnDemand(false);
}

// Named by formatting, not `"q" + std::to_string(i)`: GCC 12 warns falsely (-Wrestrict) on that.
std::string queuedName(int i) {
    // Room enough for any int: the longest result, "q-2147483648.png", has 16 characters.
    char name[32];
    std::snprintf(name, sizeof name, "q%d.png", i);
    return name;
}

TEST_F(PictureLoading, QueueTakesAtOnceWhatIsQueuedAndWaitsOnlyForRunningDecodes) {
    for (int i = 0; i < 20; ++i) writePng(dir_ / "res" / queuedName(i), 64, 64);
    // With no workers nothing decodes in the background, so each picture has to be decoded by the
    // time take returns. The results must be the same with one thread or three.
    for (int workers : {0, 1, 3}) {
        vmq::DecodeQueue q(workers);
        for (int i = 0; i < 20; ++i) q.request((dir_ / "res" / queuedName(i)).string());
        // Taken last to first, so the first take asks for the file at the far end of the queue.
        for (int i = 19; i >= 0; --i) {
            vmq::DecodedImage d = q.take((dir_ / "res" / queuedName(i)).string());
            ASSERT_NE(d.surface, nullptr) << workers << " workers, file " << i << ": " << d.error;
            EXPECT_EQ(d.surface->format->format, SDL_PIXELFORMAT_ARGB8888);
            // The caller owns the surface that take hands out and must free it.
            SDL_FreeSurface(d.surface);
        }
        // Results already taken must not be offered a second time here.
        EXPECT_TRUE(q.takeFinished().empty());
    }
}

}  // namespace
