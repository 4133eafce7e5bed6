// Every picture the game names exists and decodes with sizes the game can draw.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "tests/assets/AssetManifest.h"

namespace {

struct PictureSize {
    int w = 0, h = 0;
};

// Decodes a picture the way the engine's texture loader does (SDL2_image).
PictureSize pictureSize(const std::string& relative) {
    SDL_Surface* s = IMG_Load(vmqtest::repoPath(relative).c_str());
    if (!s) return {};
    const PictureSize out{s->w, s->h};
    SDL_FreeSurface(s);
    return out;
}

TEST(Pictures, EveryNamedPictureDecodesWithinTextureLimits) {
    int checked = 0;
    for (const auto& f : vmqtest::manifest().files) {
        if (f.kind != "png") continue;
        SCOPED_TRACE(f.path);
        const PictureSize s = pictureSize(f.path);
        EXPECT_GT(s.w, 0) << f.path << ": missing or not a PNG (" << IMG_GetError() << ")";
        EXPECT_GT(s.h, 0);
        EXPECT_LE(s.w, 2048) << f.path << ": wider than the smallest phone texture limit";
        EXPECT_LE(s.h, 2048);
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// The level designer builds every map of a chapter to its background's size.
TEST(Pictures, ChapterBackgroundsKeepTheDocumentedMapSizes) {
    const struct {
        const char* file;
        int w, h;
    } cases[] = {{"res/bg/playingBG_0.png", 1080, 608},
                 {"res/bg/playingBG_1.png", 1080, 608},
                 {"res/bg/playingBG_2.png", 1350, 608},
                 {"res/bg/playingBG_3.png", 1620, 608}};
    for (const auto& c : cases) {
        const PictureSize s = pictureSize(c.file);
        EXPECT_EQ(s.w, c.w) << c.file << " (docs/assets.md lists the map sizes)";
        EXPECT_EQ(s.h, c.h) << c.file;
    }
}

// The level uses the character's content size for contact and riding distances, so standing,
// jumping and start frames of every character share one picture size.
TEST(Pictures, CharacterPicturesShareOneSize) {
    const PictureSize ref = pictureSize("res/image/outtowindow/stand_zk.png");
    ASSERT_GT(ref.w, 0);
    for (const char* f :
         {"res/image/outtowindow/stand_bfx.png", "res/image/outtowindow/stand_szj.png",
          "res/image/outtowindow/jump_zk.png", "res/image/outtowindow/jump_bfx.png",
          "res/image/outtowindow/jump_szj.png"}) {
        const PictureSize s = pictureSize(f);
        EXPECT_EQ(s.w, ref.w) << f;
        EXPECT_EQ(s.h, ref.h) << f;
    }
}

TEST(Pictures, EveryNamedFileExists) {
    for (const auto& f : vmqtest::manifest().files) {
        if (f.kind == "tmx") continue;  // the level files have their own check
        EXPECT_TRUE(std::filesystem::is_regular_file(vmqtest::repoPath(f.path)))
            << f.path << " (" << f.kind << ") is missing";
    }
}

}  // namespace
