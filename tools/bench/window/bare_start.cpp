// The least a program can do to show the title: open the game's window (same size, flags and
// renderer), decode one picture, draw it and present one frame, then quit. The game's start
// to its first title frame is compared against this.
//
//   SDL_VIDEODRIVER=x11 xvfb-run -a bench_bare_start res/image/start/bg_main.png
//   (against: vmqotl --window 540x304 --run-for 0.0001, which ends after its first frame; a
//   longer --run-for can take a second frame when the first comes sooner than that)
//
// It says "first frame presented" when it has, as the game's log does: bench_first_frame
// times both to that line, leaving out how long each takes to close.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PICTURE\n", argv[0]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("vmqotl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 304,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return 1;
    SDL_Surface* picture = IMG_Load(argv[1]);
    if (!picture) {
        std::fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_FreeSurface(picture);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "first frame presented\n");
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
