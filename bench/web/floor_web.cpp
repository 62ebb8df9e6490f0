// The web floor: bench/floor's sprite floor (30 textured sprites and one line of text rasterised
// every frame) as a browser page. The browser drives the frames (emscripten_set_main_loop at the
// display's rate), as it does the game's, and the canvas follows the page at the device's pixel
// ratio, as the game's does. The page calls Module.onFirstFrame after the first frame is drawn.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>

#include "floor_scene.h"

namespace {

struct Floor {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    floor_scene::Sprites sprites;
    long frame = 0;
};
Floor floor_;

void frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_Renderer* renderer = floor_.renderer;
    SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
    SDL_RenderClear(renderer);
    floor_.sprites.draw(renderer, SDL_GetTicks() / 1000.0, floor_.frame);
    SDL_RenderPresent(renderer);
    if (floor_.frame++ == 0) EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: no video: %s\n", SDL_GetError());
        return 1;
    }
    // Resizable and high-DPI: SDL sizes the canvas's backing store to the page's CSS size times the
    // device's pixel ratio.
    floor_.window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                     720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    floor_.renderer = floor_.window ? SDL_CreateRenderer(floor_.window, -1, 0) : nullptr;
    if (!floor_.renderer) {
        std::fprintf(stderr, "floor: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    if (!floor_.sprites.load(floor_.renderer, "/assets")) return 1;
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
