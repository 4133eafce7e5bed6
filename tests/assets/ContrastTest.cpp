// The characters and the level objects read on every chapter's background: the colour at the
// edge of each picture's shape (its outer rim) or just inside it (its outline) stands apart in
// luminance from the background behind it, also for the character drawn at 30 of 255 on a
// stealth ring. Measured as the WCAG luminance contrast ratio, over a grid of background
// pixels (the 10th percentile, so a few matching spots do not count), on pictures decoded the
// way the engine decodes them (SDL2_image).

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/assets/AssetManifest.h"

namespace {

using Rgb = std::array<double, 3>;

struct Picture {
    int w = 0, h = 0;
    std::vector<Rgb> rgb;
    std::vector<uint8_t> alpha;
};

Picture load(const std::string& relative) {
    Picture p;
    SDL_Surface* raw = IMG_Load(vmqtest::repoPath(relative).c_str());
    if (!raw) {
        ADD_FAILURE() << relative << ": " << IMG_GetError();
        return p;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    p.w = s->w, p.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* px = row + 4 * x;
            p.rgb.push_back({double(px[0]), double(px[1]), double(px[2])});
            p.alpha.push_back(px[3]);
        }
    }
    SDL_FreeSurface(s);
    return p;
}

double luminance(const Rgb& c) {
    auto lin = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2]);
}

double contrast(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// Opaque pixels `from` to `to` steps (4-neighbour) inside the shape's edge.
std::vector<bool> band(const Picture& p, int from, int to) {
    std::vector<bool> in(p.alpha.size());
    for (size_t i = 0; i < in.size(); ++i) in[i] = p.alpha[i] > 128;
    std::vector<bool> outer = in, inner;
    auto erode = [&](const std::vector<bool>& m) {
        std::vector<bool> e(m.size());
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                auto at = [&](int xx, int yy) {
                    return xx >= 0 && yy >= 0 && xx < p.w && yy < p.h &&
                           m[static_cast<size_t>(yy * p.w + xx)];
                };
                e[static_cast<size_t>(y * p.w + x)] =
                    at(x, y) && at(x - 1, y) && at(x + 1, y) && at(x, y - 1) && at(x, y + 1);
            }
        }
        return e;
    };
    for (int k = 0; k < from; ++k) outer = erode(outer);
    inner = outer;
    for (int k = from; k < to; ++k) inner = erode(inner);
    std::vector<bool> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = outer[i] && !inner[i];
    return out;
}

/// Per-channel median of the colours in `mask`.
Rgb median(const Picture& p, const std::vector<bool>& mask) {
    Rgb out{};
    for (size_t c = 0; c < out.size(); ++c) {
        std::vector<double> v;
        for (size_t i = 0; i < mask.size(); ++i) {
            if (mask[i]) v.push_back(p.rgb[i][c]);
        }
        if (v.empty()) return out;
        const auto middle = static_cast<std::ptrdiff_t>(v.size() / 2);
        std::nth_element(v.begin(), v.begin() + middle, v.end());
        out[c] = v[v.size() / 2];
    }
    return out;
}

/// The 10th percentile over background pixels of the better of the two edge colours' contrast,
/// each drawn at `opacity` over that pixel.
double edgeContrast(const Rgb& rim, const Rgb& outline, const std::vector<Rgb>& background,
                    double opacity) {
    std::vector<double> best;
    for (const Rgb& b : background) {
        double c = 0;
        for (const Rgb& edge : {rim, outline}) {
            const Rgb drawn{opacity * edge[0] + (1 - opacity) * b[0],
                            opacity * edge[1] + (1 - opacity) * b[1],
                            opacity * edge[2] + (1 - opacity) * b[2]};
            c = std::max(c, contrast(drawn, b));
        }
        best.push_back(c);
    }
    std::nth_element(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(best.size() / 10),
                     best.end());
    return best[best.size() / 10];
}

TEST(Contrast, CharactersAndObjectsReadOnEveryChapterBackground) {
    std::vector<std::vector<Rgb>> backgrounds;
    for (int c = 0; c < 4; ++c) {
        const Picture bg = load("res/bg/playingBG_" + std::to_string(c) + ".png");
        std::vector<Rgb> grid;
        for (int y = 0; y < bg.h; y += 16) {
            for (int x = 0; x < bg.w; x += 16)
                grid.push_back(bg.rgb[static_cast<size_t>(y * bg.w + x)]);
        }
        ASSERT_FALSE(grid.empty());
        backgrounds.push_back(grid);
    }
    struct Case {
        const char* picture;
        bool character;  ///< also drawn at 30 of 255 on stealth rings
    };
    const Case cases[] = {
        {"res/image/outtowindow/stand_zk.png", true},
        {"res/image/outtowindow/stand_bfx.png", true},
        {"res/image/outtowindow/stand_szj.png", true},
        {"res/image/outtowindow/jump_zk.png", true},
        {"res/image/outtowindow/jump_bfx.png", true},
        {"res/image/outtowindow/jump_szj.png", true},
        {"res/image/normal.png", false},
        {"res/image/common1.png", false},
        {"res/image/common2.png", false},
        {"res/image/stealth.png", false},
        {"res/image/direction.png", false},
        {"res/image/random.png", false},
        {"res/image/jump.png", false},
        {"res/image/rebound_1.png", false},
        {"res/image/gear.png", false},
        {"res/image/halfgear_1.png", false},
        {"res/image/rose.png", false},
        {"res/image/window.png", false},
        {"res/image/swindow.png", false},
        {"res/image/timer/timer_1.png", false},
        {"res/image/TNT/TNT_1.png", false},
        {"res/image/blackhole/blackhole.png", false},
    };
    constexpr double kSolid = 2.5;   // a clear edge at full opacity
    constexpr double kFaded = 1.15;  // about what 30 of 255 allows on the light day sky
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const Picture p = load(c.picture);
        ASSERT_GT(p.w, 0);
        const Rgb rim = median(p, band(p, 0, 1));
        const Rgb outline = median(p, band(p, 3, 5));
        for (size_t ch = 0; ch < backgrounds.size(); ++ch) {
            EXPECT_GE(edgeContrast(rim, outline, backgrounds[ch], 1.0), kSolid)
                << "chapter " << ch + 1;
            if (c.character) {
                EXPECT_GE(edgeContrast(rim, outline, backgrounds[ch], 30.0 / 255.0), kFaded)
                    << "chapter " << ch + 1 << ", faded on a stealth ring";
            }
        }
    }
}

}  // namespace
