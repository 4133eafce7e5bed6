// Every sprite sheet reads with the engine's sheet reader, its frames lie inside its picture,
// every frame the game names is in one of the sheets it may come from, and the frames of each
// animation share one size and really change from one frame to the next.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <memory>
#include <regex>
#include <set>

#include "engine/asset/PlistSpriteSheet.h"
#include "tests/assets/AssetManifest.h"

namespace {

// Lets a unique_ptr free a surface through SDL, which made it and must release it; unique_ptr
// doesn't call the deleter for a null pointer.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The frame rects in the sheet are pixel positions in the picture, so the two travel together. The
// unique_ptr makes this type movable but not copyable.
struct LoadedSheet {
    vmq::PlistSpriteSheet sheet;
    Surface picture;  // RGBA32
};

// Keeps the trailing slash so that a file name can be appended directly: "res/a/b.plist" gives
// "res/a/", and a bare file name gives an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Reads the sheet as the engine does: the texture is named relative to the plist's folder.
std::optional<LoadedSheet> loadSheet(const std::string& plist, std::string* why) {
    const std::string text = vmqtest::readRepoFile(plist);
    // An empty file counts as missing too, since only the text's length is looked at.
    if (text.empty()) {
        *why = plist + " is missing";
        return std::nullopt;
    }
    // The sheet is parsed twice because the plist itself names the picture: this pass yields the
    // file name, and the second can take the picture's size, known only once it is loaded.
    auto first = vmq::parsePlistSpriteSheet(text, plist);
    if (!first.sheet) {
        *why = first.error;
        return std::nullopt;
    }
    const std::string texture = folderOf(plist) + first.sheet->textureFile;
    SDL_Surface* raw = IMG_Load(vmqtest::repoPath(texture).c_str());
    if (!raw) {
        *why = plist + ": its picture " + texture + " does not load";
        return std::nullopt;
    }
    // Whatever format the PNG has, the converted copy has four bytes per pixel, which pixels()
    // relies on when it reads whole 32-bit values. The conversion makes a new surface, so the raw
    // one is freed separately.
    Surface picture(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(raw);
    auto checked = vmq::parsePlistSpriteSheet(
        text, plist, vmq::Size{static_cast<float>(picture->w), static_cast<float>(picture->h)});
    if (!checked.sheet) {
        *why = checked.error;
        return std::nullopt;
    }
    return LoadedSheet{std::move(*checked.sheet), std::move(picture)};
}

const std::map<std::string, LoadedSheet>& allSheets() {
    // Built on the first call and shared by later ones. The map isn't changed afterwards, so
    // pointers to its frames stay valid for the whole run. A sheet that fails to load is left out
    // here without a message.
    static const std::map<std::string, LoadedSheet> sheets = [] {
        std::map<std::string, LoadedSheet> out;
        for (const auto& f : vmqtest::manifest().files) {
            if (f.kind != "plist") continue;
            std::string why;
            auto s = loadSheet(f.path, &why);
            if (s) out.emplace(f.path, std::move(*s));
        }
        return out;
    }();
    return sheets;
}

TEST(Sheets, EverySheetReadsAndItsFramesLieInsideItsPicture) {
    for (const auto& f : vmqtest::manifest().files) {
        if (f.kind != "plist") continue;
        std::string why;
        // Loads each sheet again instead of using allSheets(), which drops the sheets that fail
        // together with their reasons.
        const auto s = loadSheet(f.path, &why);
        EXPECT_TRUE(s) << why;
        if (s) {
            EXPECT_FALSE(s->sheet.frames.empty()) << f.path << " holds no frames";
        }
    }
}

TEST(Sheets, HoldEveryFrameTheGameNames) {
    const auto& sheets = allSheets();
    std::map<std::string, std::set<std::string>> names;
    for (const auto& [path, s] : sheets) {
        for (const auto& fr : s.sheet.frames) names[path].insert(fr.name);
    }
    size_t checked = 0;
    for (const auto& fr : vmqtest::manifest().frames) {
        bool found = false;
        // One sheet holding the frame is enough. For a sheet that did not load, names[sheet]
        // creates an empty set, so it simply counts as not holding the frame.
        for (const auto& sheet : fr.sheets) found = found || names[sheet].count(fr.name) > 0;
        std::string where;
        for (const auto& sheet : fr.sheets) where += " " + sheet;
        EXPECT_TRUE(found) << "frame " << fr.name << " is in none of:" << where;
        ++checked;
    }
    EXPECT_EQ(checked, vmqtest::manifest().frames.size());
    // Guards against a manifest that reads as empty or nearly so, with which the loop above would
    // pass without testing much.
    EXPECT_GT(checked, 300u);
}

// The pixels of a frame, row by row, for comparing two frames.
std::vector<uint32_t> pixels(const LoadedSheet& s, const vmq::PlistFrameDef& f) {
    std::vector<uint32_t> out;
    const auto* base = static_cast<const uint8_t*>(s.picture->pixels);
    // A rect at (10, 4) of size 3 × 2 gives six values: columns 10 to 12 of row 4, then of row 5.
    // The rect must lie inside the picture, as nothing here clips it.
    const int x0 = static_cast<int>(f.rect.origin.x), y0 = static_cast<int>(f.rect.origin.y);
    const int w = static_cast<int>(f.rect.size.width), h = static_cast<int>(f.rect.size.height);
    for (int y = y0; y < y0 + h; ++y) {
        // The pitch counts bytes and may include padding after the last pixel, so the row is found
        // in bytes first; only then does x0 count in whole pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(base + y * s.picture->pitch);
        out.insert(out.end(), row + x0, row + x0 + w);
    }
    return out;
}

// Frames named <stem><number>.png form an animation, played in number order.
TEST(Sheets, AnimationFramesShareOneSizeAndChangeEveryFrame) {
    // The stem matches as little as it can, so all the digits before the extension go to the
    // number: "run12.png" splits into "run" and 12, not "run1" and 2.
    const std::regex numbered(R"(^(.*?)(\d+)\.png$)");
    int animations = 0;
    for (const auto& [path, s] : allSheets()) {
        // Keyed by stem, then by number as an integer, so frame 10 follows frame 9; sorted by name
        // it would come before frame 2.
        std::map<std::string, std::map<int, const vmq::PlistFrameDef*>> runs;
        for (const auto& f : s.sheet.frames) {
            std::smatch m;
            if (std::regex_match(f.name, m, numbered)) {
                runs[m[1]][std::stoi(m[2])] = &f;
            }
        }
        for (const auto& [stem, frames] : runs) {
            // One or two numbered pictures are not taken for an animation.
            if (frames.size() < 3) continue;
            // Digit and heart sets are pictures of numbers, not animations.
            if (stem == "gk0" || stem == "heart" || stem == "qzrt_ks_" || stem == "40_") continue;
            ++animations;
            const vmq::PlistFrameDef* prev = nullptr;
            for (const auto& [n, f] : frames) {
                if (prev) {
                    // Compares the original sizes, not the rects, which may differ from frame to
                    // frame within one animation.
                    EXPECT_EQ(f->originalSize, prev->originalSize)
                        << path << ": " << f->name << " is not the size of " << prev->name;
                    // A frame repeats the one before only if size, offset and pixels all match;
                    // the same pixels at another offset still show movement. The pixels are copied
                    // out only when the two cheaper checks agree.
                    const bool same = f->rect.size == prev->rect.size &&
                                      f->offset == prev->offset &&
                                      pixels(s, *f) == pixels(s, *prev);
                    EXPECT_FALSE(same) << path << ": " << f->name << " repeats " << prev->name;
                }
                // Only neighbours are compared; the last frame is not held against the first.
                prev = f;
            }
        }
    }
    // Keeps the test from passing emptily if the names stop matching the pattern or the sheets
    // fail to load.
    EXPECT_GT(animations, 20);
}

}  // namespace
