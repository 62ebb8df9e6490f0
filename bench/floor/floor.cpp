// The platform's floor: a bare SDL2 program that opens the game's window and presents frames at
// 60 a second, either empty (plain) or with 30 textured sprites and one line of text rasterised
// every frame (sprites). The benchmarks hold the game against it.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#ifndef FLOOR_ASSET_DIR
#define FLOOR_ASSET_DIR "assets"
#endif

namespace {

// The game's window (src/platform/app/sdl_backend.cpp).
constexpr int window_width = 1280, window_height = 720;
constexpr int sprite_count = 30;
constexpr int sprite_px = 96;
constexpr std::array<const char*, 3> sprite_art = {"ball_0.svg", "ring_0_back.svg", "wing_0.svg"};

struct Options {
    bool sprites = false;
    bool quit_after_first_frame = false;
    double quit_after = -1;
    std::string frame_log;
    std::string assets = FLOOR_ASSET_DIR;
};

int usage(const char* why) {
    if (why) std::fprintf(stderr, "floor: %s\n", why);
    std::fputs(
        "usage: floor [--sprites] [--quit-after-first-frame] [--quit-after SECONDS]\n"
        "             [--frame-log FILE] [--assets DIR]\n",
        why ? stderr : stdout);
    return why ? 2 : 0;
}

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

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--sprites")
            o.sprites = true;
        else if (a == "--quit-after-first-frame")
            o.quit_after_first_frame = true;
        else if (a == "--quit-after" && has_value)
            o.quit_after = std::atof(argv[++i]);
        else if (a == "--frame-log" && has_value)
            o.frame_log = argv[++i];
        else if (a == "--assets" && has_value)
            o.assets = argv[++i];
        else if (a == "--help")
            return usage(nullptr);
        else
            return usage(("unknown or incomplete option " + std::string(a)).c_str());
    }

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window_width,
                         window_height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "floor: no window: %s\n", SDL_GetError());
        return 1;
    }
    // SDL's own choice of driver, so SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION decide.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        std::fprintf(stderr, "floor: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::fprintf(stderr, "floor: renderer %s\n", info.name);

    std::array<SDL_Texture*, sprite_art.size()> textures{};
    TTF_Font* font = nullptr;
    if (o.sprites) {
        for (size_t i = 0; i < sprite_art.size(); ++i) {
            textures[i] = load_svg(renderer, o.assets + "/art/" + sprite_art[i], sprite_px);
            if (!textures[i]) {
                std::fprintf(stderr, "floor: cannot load %s: %s\n", sprite_art[i], SDL_GetError());
                return 1;
            }
        }
        if (TTF_Init() != 0 ||
            !(font = TTF_OpenFont((o.assets + "/fonts/Comfortaa-Bold.ttf").c_str(), 48))) {
            std::fprintf(stderr, "floor: no font: %s\n", SDL_GetError());
            return 1;
        }
    }

    std::ofstream frame_log;
    if (!o.frame_log.empty()) frame_log.open(o.frame_log);
    using clock = std::chrono::steady_clock;
    const auto period =
        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 60));
    const auto start = clock::now();
    auto next = start, last = start;
    for (long frame = 0;; ++frame) {
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        if (quit) break;

        SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
        SDL_RenderClear(renderer);
        if (o.sprites) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            const double t = std::chrono::duration<double>(clock::now() - start).count();
            for (int i = 0; i < sprite_count; ++i) {
                const double phase = t * (0.5 + 0.05 * i) + i;
                const SDL_Rect dst{
                    static_cast<int>((0.5 + 0.45 * std::sin(phase)) * (w - sprite_px)),
                    static_cast<int>((0.5 + 0.45 * std::cos(phase * 1.3)) * (h - sprite_px)),
                    sprite_px, sprite_px};
                SDL_RenderCopy(renderer, textures[i % textures.size()], nullptr, &dst);
            }
            const std::string line =
                "Score " + std::to_string(frame / 30) + "  frame " + std::to_string(frame);
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255})) {
                if (SDL_Texture* tt = SDL_CreateTextureFromSurface(renderer, s)) {
                    const SDL_Rect dst{20, 20, s->w, s->h};
                    SDL_RenderCopy(renderer, tt, nullptr, &dst);
                    SDL_DestroyTexture(tt);
                }
                SDL_FreeSurface(s);
            }
        }
        SDL_RenderPresent(renderer);

        const auto now = clock::now();
        if (o.quit_after_first_frame) break;
        if (o.quit_after >= 0 && now - start >= std::chrono::duration<double>(o.quit_after)) break;
        // The same 60 Hz cap the game keeps when the renderer does not wait for vsync.
        next += period;
        if (next > now)
            std::this_thread::sleep_until(next);
        else if (now - next > period)
            next = now;
        // From one frame's end to the next, as the game logs it.
        const auto end = clock::now();
        if (frame_log.is_open())
            frame_log << std::chrono::duration<double, std::milli>(end - last).count() << '\n';
        last = end;
    }

    if (font) TTF_CloseFont(font);
    for (SDL_Texture* t : textures)
        if (t) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
