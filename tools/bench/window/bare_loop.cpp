// The yardstick for the game's frames a second: a bare SDL loop in the game's default window
// (1620 × 912, the same flags and renderer choice) that each frame clears, copies a picture
// scaled once to the window's size over all of it, then COPIES - 1 unscaled pieces of it
// (PIECE × PIECE pixels, alpha-blended, spread over the window), and presents, as fast as it
// can (no vsync under Xvfb, no cap). The game's scaled pictures are copies scaled once as
// well on the software renderer, so this is the least its frames of that many quads can cost.
//
//   SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1920x1080x24'
//     bench_bare_loop res/image/start/bg_main.png COPIES SECONDS [PIECE]   (one line)
//
// Compare with bench_frame_tour's "on screen" rows (same window, frames uncapped), whose
// quads per frame say what COPIES to give. A measuring tool: the figures depend on the machine.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWindowWidth = 1620;
constexpr int kWindowHeight = 912;

// The picture scaled to w × h once, as a texture (null, with a message, when SDL refuses).
SDL_Texture* scaledOnce(SDL_Renderer* renderer, SDL_Surface* picture, int w, int h) {
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled) return nullptr;
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(picture, nullptr, scaled, nullptr);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, scaled);
    SDL_FreeSurface(scaled);
    if (!texture) std::fprintf(stderr, "no %dx%d texture: %s\n", w, h, SDL_GetError());
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: %s PICTURE COPIES SECONDS [PIECE]\n", argv[0]);
        return 2;
    }
    const int copies = std::max(1, std::atoi(argv[2]));
    const double seconds = std::atof(argv[3]);
    const int piece = argc == 5 ? std::max(1, std::atoi(argv[4])) : 96;
    if (seconds <= 0) {
        std::fprintf(stderr, "SECONDS: expected a positive number, got '%s'\n", argv[3]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("vmqotl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                         kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    SDL_Surface* picture = IMG_Load(argv[1]);
    if (!picture) {
        std::fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    SDL_Texture* background = scaledOnce(renderer, picture, outW, outH);
    SDL_Texture* pieces = SDL_CreateTextureFromSurface(renderer, picture);
    if (!background || !pieces) return 1;
    SDL_SetTextureBlendMode(background, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(pieces, SDL_BLENDMODE_BLEND);
    const SDL_Rect from{0, 0, std::min(piece, picture->w), std::min(piece, picture->h)};
    SDL_FreeSurface(picture);

    // Pieces on a fixed grid over the window, the same places every frame.
    std::vector<SDL_Rect> places;
    for (int i = 1; i < copies; ++i) {
        const int x = (i * 197) % std::max(1, outW - from.w);
        const int y = (i * 131) % std::max(1, outH - from.h);
        places.push_back({x, y, from.w, from.h});
    }

    const double freq = double(SDL_GetPerformanceFrequency());
    std::vector<double> frameMs;
    double drawMs = 0, presentMs = 0;  // the frames' drawing and presenting, summed
    Uint64 start = 0;
    Uint64 last = 0;
    bool running = true;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        const Uint64 drawStart = SDL_GetPerformanceCounter();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        for (const SDL_Rect& to : places) SDL_RenderCopy(renderer, pieces, &from, &to);
        const Uint64 presentStart = SDL_GetPerformanceCounter();
        SDL_RenderPresent(renderer);
        const Uint64 now = SDL_GetPerformanceCounter();
        if (start != 0) {
            drawMs += double(presentStart - drawStart) * 1e3 / freq;
            presentMs += double(now - presentStart) * 1e3 / freq;
        }
        if (start == 0) {
            start = now;  // timed from the first frame shown
        } else {
            frameMs.push_back(double(now - last) * 1e3 / freq);
            if (double(now - start) / freq >= seconds) running = false;
        }
        last = now;
    }
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (const double ms : frameMs) sum += ms;
    std::printf("renderer %s  window %dx%d  quads %d (piece %dx%d)\n", info.name, outW, outH,
                copies, from.w, from.h);
    std::printf("on screen %.1f fps  mean %.2f ms  p99 %.2f ms  slowest %.2f ms  %zu frames\n",
                1000.0 * double(frameMs.size()) / sum, sum / double(frameMs.size()),
                sorted[sorted.size() * 99 / 100], sorted.back(), frameMs.size());
    std::printf("per frame: drawing %.2f ms, presenting %.2f ms\n", drawMs / double(frameMs.size()),
                presentMs / double(frameMs.size()));
    SDL_DestroyTexture(pieces);
    SDL_DestroyTexture(background);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
