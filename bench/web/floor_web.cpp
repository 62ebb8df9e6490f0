// The web floor: bench/floor's sprite floor (30 textured sprites and one line of text rasterised
// every frame) as a browser page. The browser drives the frames (emscripten_set_main_loop at the
// display's rate), as it does the game's, and the canvas follows the page at the device's pixel
// ratio, as the game's does. The page calls Module.onFirstFrame after the first frame is drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The same sprites, sizes and text as bench/floor/floor.cpp.
constexpr int sprite_count = 30;
constexpr int sprite_px = 96;
constexpr std::array<const char*, 3> sprite_art = {"ball_0.svg", "ring_0_back.svg", "wing_0.svg"};

struct Floor {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::array<SDL_Texture*, sprite_art.size()> textures{};
    TTF_Font* font = nullptr;
    long frame = 0;
};
Floor floor_;

SDL_Texture* load_svg(SDL_Renderer* r, const std::string& path, int px) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, px, px);
    SDL_RWclose(rw);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
}

void frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_Renderer* renderer = floor_.renderer;
    SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
    SDL_RenderClear(renderer);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const double t = SDL_GetTicks() / 1000.0;
    for (int i = 0; i < sprite_count; ++i) {
        const double phase = t * (0.5 + 0.05 * i) + i;
        const SDL_Rect dst{static_cast<int>((0.5 + 0.45 * std::sin(phase)) * (w - sprite_px)),
                           static_cast<int>((0.5 + 0.45 * std::cos(phase * 1.3)) * (h - sprite_px)),
                           sprite_px, sprite_px};
        SDL_RenderCopy(renderer, floor_.textures[i % floor_.textures.size()], nullptr, &dst);
    }
    const std::string line = "Score " + std::to_string(floor_.frame / 30) + "  frame " +
                             std::to_string(floor_.frame);
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(floor_.font, line.c_str(), {255, 255, 255, 255})) {
        if (SDL_Texture* tt = SDL_CreateTextureFromSurface(renderer, s)) {
            const SDL_Rect dst{20, 20, s->w, s->h};
            SDL_RenderCopy(renderer, tt, nullptr, &dst);
            SDL_DestroyTexture(tt);
        }
        SDL_FreeSurface(s);
    }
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
    for (size_t i = 0; i < sprite_art.size(); ++i) {
        floor_.textures[i] =
            load_svg(floor_.renderer, std::string("/assets/art/") + sprite_art[i], sprite_px);
        if (!floor_.textures[i]) {
            std::fprintf(stderr, "floor: cannot load %s: %s\n", sprite_art[i], SDL_GetError());
            return 1;
        }
    }
    if (TTF_Init() != 0 || !(floor_.font = TTF_OpenFont("/assets/fonts/Comfortaa-Bold.ttf", 48))) {
        std::fprintf(stderr, "floor: no font: %s\n", SDL_GetError());
        return 1;
    }
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
