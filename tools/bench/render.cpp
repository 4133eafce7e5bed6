// Drawing cost: 2,000 rotated, scaled, tinted sprites from one sheet drawn through the engine,
// against the same quads submitted by hand (one SDL_RenderGeometry batch, or one
// SDL_RenderCopyExF per quad), on the same renderer in the same run.
//
//   SDL_VIDEODRIVER=dummy     bench_render    # SDL's software renderer
//   SDL_VIDEODRIVER=offscreen bench_render    # OpenGL (Mesa) without a display
//
// Every variant turns each sprite a little every frame (so transforms are recomputed) and
// presents the frame. The CPU column is the whole process's CPU time, so with Mesa's llvmpipe
// the rasteriser threads count too; on a busy machine compare that column (wall time then
// mostly measures waiting), or run llvmpipe on the calling thread with LP_NUM_THREADS=0.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/asset/SpriteFrame.h"
#include "engine/asset/Texture.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kSprites = 2000;
// Twice the 540 × 304 design size in each direction, hence the scale of 2 in the hand-written
// loops.
constexpr int kW = 1080, kH = 608;

// Window, renderer, sheet and sprite list shared by every benchmark here, so that they all draw
// the same picture on the same renderer.
struct Setup {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    vmq::RefPtr<vmq::Texture> sheet;
    std::vector<vmq::RefPtr<vmq::SpriteFrame>> frames;
    struct One {
        // Position in design points with y counted from the bottom, rotation in degrees, then the
        // scale for each axis.
        float x, y, rot, sx, sy;
        SDL_Color c;
        int frame;
    };
    std::vector<One> sprites;

    Setup() {
        SDL_Init(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        // Index -1 takes the first driver that fits. No vsync flag is given, so SDL is not asked
        // to hold each present for the display.
        renderer = SDL_CreateRenderer(window, -1, 0);
        // A 256 × 256 sheet of 16 frames of 64 × 64 with soft-edged discs.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* px = static_cast<uint32_t*>(s->pixels);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const float dx = float(x % 64) - 32, dy = float(y % 64) - 32;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Opaque up to radius 30, then falling to zero at 32: r = 31 gives 127. This is
                // the soft edge.
                const uint8_t a = r < 30 ? 255 : (r < 32 ? uint8_t((32 - r) * 127) : 0);
                // The pitch is in bytes and may include padding, so it is divided by the four
                // bytes of a pixel and not replaced by the width.
                px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, uint8_t(x), uint8_t(y), 200, a);
            }
        sheet = vmq::Texture::createFromSurface(s, "bench-sheet");
        for (int i = 0; i < 16; ++i) {
            // Frame 6 is column 2, row 1, so its rectangle starts at (128, 64).
            const int column = i % 4, row = i / 4;  // a 4 x 4 sheet of 64-point frames
            frames.push_back(vmq::SpriteFrame::create(
                sheet, {float(column * 64), float(row * 64), 64, 64}, false, {}, {64, 64}));
        }
        // A fixed seed gives every run the same sprites, so timings from separate runs compare the
        // same work.
        uint32_t seed = 12345;
        auto rnd = [&] {
            // The product wraps at 32 bits, which is well defined for unsigned. The upper 24 bits
            // divided by 2^24 give a value from 0 up to but not including 1, and a float holds 24
            // bits exactly, so int(rnd() * 16) stays within 0 to 15.
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1 << 24);
        };
        // Values in braces are evaluated left to right, so the order of the draws is fixed. Scales
        // fall between 0.3 and 0.8; colour and alpha lie in 128 to 254, so every sprite is partly
        // transparent and has to be blended.
        for (int i = 0; i < kSprites; ++i)
            sprites.push_back({rnd() * 540, rnd() * 304, rnd() * 360, 0.3f + rnd() * 0.5f,
                               0.3f + rnd() * 0.5f,
                               SDL_Color{uint8_t(128 + rnd() * 127), uint8_t(128 + rnd() * 127),
                                         uint8_t(128 + rnd() * 127), uint8_t(128 + rnd() * 127)},
                               int(rnd() * 16)});
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        // Goes to stderr, apart from the benchmark's results on stdout.
        std::fprintf(stderr, "renderer: %s\n", info.name);
    }
};

Setup& setup() {
    // Built on first use and never deleted, so no destructor touches SDL objects during exit.
    static Setup* s = new Setup();
    return *s;
}

// Builds a scene from the shared sprite list and times only the turning and drawing of it. The
// scene, the nodes and the renderer wrapper are made before the loop and do not count.
void engineDraw(benchmark::State& state, vmq::QuadMode mode) {
    Setup& su = setup();
    auto& d = vmq::Director::instance();
    d.reset();
    d.setFrameSize(kW, kH);
    auto scene = vmq::Scene::create();
    // Plain pointers, good as long as scene, which holds the sprites as children, is alive.
    std::vector<vmq::Sprite*> nodes;
    for (const auto& one : su.sprites) {
        auto s = vmq::Sprite::createWithSpriteFrame(su.frames[size_t(one.frame)]);
        s->setPosition(one.x, one.y);
        s->setRotation(one.rot);
        s->setScale(one.sx, one.sy);
        s->setColor({one.c.r, one.c.g, one.c.b});
        s->setOpacity(one.c.a);
        scene->addChild(s);
        nodes.push_back(s.get());
    }
    d.runWithScene(scene);
    vmq::SdlRenderer r(su.renderer, true);
    // For Auto the renderer keeps the mode it chose itself; the label then shows which path was
    // really measured.
    if (mode != vmq::QuadMode::Auto) r.setQuadMode(mode);
    state.SetLabel(r.quadMode() == vmq::QuadMode::CopyEx ? "copyex" : "geometry");
    for ([[maybe_unused]] auto _ : state) {
        for (vmq::Sprite* s : nodes) s->setRotation(s->getRotation() + 1);
        d.drawScene(r);
    }
    d.reset();
}

void BM_EngineAuto(benchmark::State& state) {
    engineDraw(state, vmq::QuadMode::Auto);
}
void BM_EngineGeometry(benchmark::State& state) {
    engineDraw(state, vmq::QuadMode::Geometry);
}
void BM_EngineCopyEx(benchmark::State& state) {
    engineDraw(state, vmq::QuadMode::CopyEx);
}

// The same quads as the engine draws, with the least work a hand-written loop needs.
void BM_HandGeometry(benchmark::State& state) {
    Setup& su = setup();
    SDL_Texture* tex = su.sheet->handleFor(su.renderer);
    // A copy, so the turning below leaves the shared list alone and each benchmark starts from the
    // same angles.
    auto sprites = su.sprites;
    std::vector<SDL_Vertex> v(sprites.size() * 4);
    std::vector<int> idx(sprites.size() * 6);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const int b = int(i * 4);
        // Two triangles that share the edge from b + 1 to b + 2; the second quad gets 4, 5, 6, 5,
        // 7, 6. The pattern stays the same from frame to frame, so it is built once outside the
        // timed loop.
        const int q[6] = {b, b + 1, b + 2, b + 1, b + 3, b + 2};
        std::copy(q, q + 6, idx.begin() + long(i * 6));
    }
    const float scale = 2;  // 540 × 304 design on 1080 × 608 pixels
    for ([[maybe_unused]] auto _ : state) {
        for (size_t i = 0; i < sprites.size(); ++i) {
            auto& s = sprites[i];
            s.rot += 1;
            const float r = s.rot * 3.14159265f / 180, c = std::cos(r), sn = std::sin(r);
            // Half of the 64-point frame in pixels: a scale of 0.5 gives 32 * 0.5 * 2 = 32.
            const float hw = 32 * s.sx * scale, hh = 32 * s.sy * scale;
            // Design y grows upwards and pixel y downwards, so y = 100 lands at 608 - 200 = 408.
            const float cx = s.x * scale, cy = kH - s.y * scale;
            const int column = s.frame % 4, row = s.frame / 4;
            const float u0 = float(column) * 0.25f, v0 = float(row) * 0.25f;
            // Bottom left, bottom right, top left, top right, as positive y is down on screen. The
            // uv list must keep this order or the picture would be flipped; its step of 0.25 is 64
            // of the sheet's 256 pixels.
            const SDL_FPoint corner[4] = {{-hw, hh}, {hw, hh}, {-hw, -hh}, {hw, -hh}};
            const SDL_FPoint uv[4] = {
                {u0, v0 + 0.25f}, {u0 + 0.25f, v0 + 0.25f}, {u0, v0}, {u0 + 0.25f, v0}};
            for (int k = 0; k < 4; ++k)
                v[i * 4 + size_t(k)] = {{cx + corner[k].x * c - corner[k].y * sn,
                                         cy + corner[k].x * sn + corner[k].y * c},
                                        s.c,
                                        uv[k]};
        }
        SDL_SetRenderDrawColor(su.renderer, 0, 0, 0, 255);
        SDL_RenderClear(su.renderer);
        // All 2,000 quads in one call: 8,000 vertices and 12,000 indices.
        SDL_RenderGeometry(su.renderer, tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
        // SDL may hold back queued drawing until the present, so it has to stay inside the timed
        // loop.
        SDL_RenderPresent(su.renderer);
    }
}

void BM_HandCopyEx(benchmark::State& state) {
    Setup& su = setup();
    SDL_Texture* tex = su.sheet->handleFor(su.renderer);
    auto sprites = su.sprites;
    const float scale = 2;
    for ([[maybe_unused]] auto _ : state) {
        SDL_SetRenderDrawColor(su.renderer, 0, 0, 0, 255);
        SDL_RenderClear(su.renderer);
        for (auto& s : sprites) {
            s.rot += 1;
            const float w = 64 * s.sx * scale, h = 64 * s.sy * scale;
            // The unrotated box by its top left corner. The null centre passed below makes SDL
            // turn it about its middle, clockwise in degrees, which matches the corners computed
            // in BM_HandGeometry.
            const SDL_FRect dst{s.x * scale - w / 2, kH - s.y * scale - h / 2, w, h};
            const SDL_Rect src{s.frame % 4 * 64, s.frame / 4 * 64, 64, 64};
            // Tint and alpha are state of the texture, not arguments of the copy, so they have to
            // be set again before each sprite.
            SDL_SetTextureColorMod(tex, s.c.r, s.c.g, s.c.b);
            SDL_SetTextureAlphaMod(tex, s.c.a);
            SDL_RenderCopyExF(su.renderer, tex, &src, &dst, static_cast<double>(s.rot), nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_RenderPresent(su.renderer);
    }
}

// The library repeats each benchmark until about two seconds are measured, so the iteration counts
// differ and the time per frame is the figure to compare.
BENCHMARK(BM_HandGeometry)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();
BENCHMARK(BM_HandCopyEx)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();
BENCHMARK(BM_EngineAuto)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();
BENCHMARK(BM_EngineGeometry)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();
BENCHMARK(BM_EngineCopyEx)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
